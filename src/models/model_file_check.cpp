// Every count and offset of an MDL file against the file's size, in 64-bit
// arithmetic, and the kinds of records this reader does not support.
#include "models/model_file.h"

#include "shell/log.h"

#include <cinttypes>

namespace {

enum {
    TEXCOORD_SIZE = 12,
    TRIANGLE_SIZE = 16,
    FRAME_HEADER_SIZE = 28,
    PACKED_VERTEX_SIZE = 4,
};

void check_counts(const char* name, const ModelFileHeader& h)
{
    if (h.ident != MODEL_FILE_IDENT || h.version != MODEL_FILE_VERSION)
        fatal_errorf("%s is not a model file of version %d", name, MODEL_FILE_VERSION);
    if (h.num_skins < 0 || h.skin_width < 0 || h.skin_height < 0)
        fatal_errorf("Model %s has %d skins of %d x %d pixels", name, h.num_skins, h.skin_width, h.skin_height);
    if (h.num_verts < 1 || h.num_tris < 0 || h.num_frames < 1)
        fatal_errorf("Model %s has %d vertices, %d triangles and %d frames", name, h.num_verts, h.num_tris,
                     h.num_frames);
}

// count records of size bytes from at must end by the end of the file.
void check_room(const char* name, const char* what, int64_t at, int64_t count, int64_t size, int64_t file_size)
{
    if (at > file_size || count > (file_size - at) / size)
        fatal_errorf("Model %s is damaged: its %s do not fit into its %" PRId64 " bytes", name, what, file_size);
}

void check_skins(const char* name, const ModelFileBytes& bytes, int64_t count, int64_t skin_size)
{
    for (int64_t i = 0; i < count; ++i)
        if (model_file_int(bytes, MODEL_HEADER_SIZE + i * skin_size) != 0)
            fatal_errorf("Model %s has a skin group; only single skins are supported", name);
}

void check_frames(const char* name, const ModelFileBytes& bytes, const ModelFileLayout& at, int64_t count)
{
    for (int64_t i = 0; i < count; ++i)
        if (model_file_int(bytes, at.frames_at + i * at.frame_size) != 0)
            fatal_errorf("Model %s has a group frame; only single frames are supported", name);
}

void check_triangles(const char* name, const ModelFileBytes& bytes, const ModelFileHeader& h, int64_t at)
{
    for (int64_t t = 0; t < h.num_tris; ++t)
        for (int corner = 1; corner <= 3; ++corner) {
            int32_t index = model_file_int(bytes, at + t * TRIANGLE_SIZE + 4 * corner);
            if (index < 0 || index >= h.num_verts)
                fatal_errorf("Model %s is damaged: triangle %" PRId64 " uses vertex %d of %d", name, t, index,
                             h.num_verts);
        }
}

} // namespace

ModelFileLayout check_model_file(const char* name, const ModelFileHeader& h, const ModelFileBytes& bytes)
{
    const int64_t file_size = static_cast<int64_t>(bytes.size());
    check_counts(name, h);
    ModelFileLayout at;
    at.skin_width = h.skin_width ? h.skin_width : 256;
    at.skin_height = h.skin_height ? h.skin_height : 256;
    const int64_t skin_size = at.skin_width * at.skin_height + 4;
    check_room(name, "skins", MODEL_HEADER_SIZE, h.num_skins, skin_size, file_size);
    check_skins(name, bytes, h.num_skins, skin_size);
    at.texcoords_at = MODEL_HEADER_SIZE + h.num_skins * skin_size;
    check_room(name, "texture coordinates", at.texcoords_at, h.num_verts, TEXCOORD_SIZE, file_size);
    at.triangles_at = at.texcoords_at + int64_t{h.num_verts} * TEXCOORD_SIZE;
    check_room(name, "triangles", at.triangles_at, h.num_tris, TRIANGLE_SIZE, file_size);
    check_triangles(name, bytes, h, at.triangles_at);
    at.frames_at = at.triangles_at + int64_t{h.num_tris} * TRIANGLE_SIZE;
    at.frame_size = FRAME_HEADER_SIZE + int64_t{h.num_verts} * PACKED_VERTEX_SIZE;
    check_room(name, "frames", at.frames_at, h.num_frames, at.frame_size, file_size);
    check_frames(name, bytes, at, h.num_frames);
    return at;
}
