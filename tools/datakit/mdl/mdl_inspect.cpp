/*
 * Prints a summary of an MDL model. inspect_mdl decodes the bytes with decode_mdl and hands frame
 * ranges to print_bounds, which measures them through frame_position. The two small tests look
 * only at the name or the first four bytes, so a file that passes them can still fail to decode.
 */
#include "datakit/mdl/mdl_inspect.h"

#include "datakit/characters/animations.h"
#include "datakit/files.h"
#include "datakit/mdl/mdl_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

bool is_mdl_name(const char* path)
{
    size_t length = std::strlen(path);
    // The comparison is case-sensitive, and the length test keeps the pointer inside the string.
    return length >= 4 && std::strcmp(path + length - 4, ".mdl") == 0;
}

// Both ends of the range count. The model needs at least one vertex, since low and high start from
// vertex 0 of the first frame.
static void print_bounds(const MdlContents& model, const char* name, int first, int last)
{
    Vec3 low = frame_position(model, first, 0), high = low;
    for (int frame = first; frame <= last; ++frame)
        for (int v = 0; v < model.vertex_count; ++v) {
            Vec3 p = frame_position(model, frame, v);
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
    std::printf("  %-9s %3d-%3d  x %7.2f %7.2f  y %7.2f %7.2f  z %7.2f %7.2f\n", name, first, last, low.x, high.x, low.y,
                high.y, low.z, high.z);
}

bool has_mdl_magic(const std::vector<unsigned char>& bytes)
{
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "IDPO", 4) == 0;
}

int inspect_mdl(const char* path, const std::vector<unsigned char>& bytes)
{
    MdlContents model;
    std::string error;
    if (!decode_mdl(bytes, &model, &error)) {
        std::fprintf(stderr, "karvel-data: %s: %s\n", path, error.c_str());
        return 1;
    }
    std::printf("%s: %d vertices, %d triangles, %d frames, skin %d x %d\n", path, model.vertex_count,
                model.triangle_count, model.frame_count, model.skin_width, model.skin_height);
    if (model.vertex_count == 0 || model.frame_count == 0) return 0;
    std::printf("bounds (x forward, y left, z up):\n");
    // The named ranges are used only for a model with exactly FRAME_COUNT frames; any other is
    // measured as one range.
    if (model.frame_count != FRAME_COUNT) {
        print_bounds(model, "all", 0, model.frame_count - 1);
        return 0;
    }
    for (int i = 0; i < animation_count; ++i) {
        const Animation& a = animations[i];
        // The last frame is inclusive: first 10 and count 5 end at 14.
        print_bounds(model, a.name, a.first, a.first + a.count - 1);
    }
    return 0;
}
