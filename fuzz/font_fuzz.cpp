// The bitmap font from memory: a font is refused, or its 96 glyphs are
// 8 x 8 textures under consecutive ids.
#include "fuzz_support.h"

#include "textures/font.h"
#include "textures/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    start_fuzzing();
    const int first = texture_count;
    if (accepted([&] { load_font_bytes(data, size, "font.raw"); })) {
        if (texture_count != first + 96) invariant_broken("%d glyphs", texture_count - first);
        for (int id = first; id < texture_count; ++id)
            if (textures[id].id != id || textures[id].width != 8 || textures[id].height != 8 || !textures[id].pixels)
                invariant_broken("glyph %d", id - first);
    }
    end_input();
    return 0;
}
