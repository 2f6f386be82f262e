// The BMP decoder from memory: a file is refused or becomes an RGBA image
// of a size the decoder allows, every pixel written.
#include "fuzz_support.h"

#include "textures/texture.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    start_fuzzing();
    Texture texture = {};
    if (accepted([&] { read_bmp_bytes(&texture, data, size, "fuzz.bmp"); })) {
        if (!texture.pixels || texture.width < 1 || texture.height < 1 || texture.width > 8192 ||
            texture.height > 8192)
            invariant_broken("an image of %d x %d at %p", texture.width, texture.height,
                             static_cast<void*>(texture.pixels));
        // Touching the last byte shows AddressSanitizer a buffer smaller than the image.
        const size_t bytes = static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4;
        volatile uint8_t last = texture.pixels[bytes - 1];
        (void)last;
        std::free(texture.pixels);
    }
    end_input();
    return 0;
}
