// Every count and offset of an MDL file against the file's size, in 64-bit
// arithmetic, and the kinds of records this reader does not support. A
// record that cannot be right makes the header's sizes the first suspect,
// so that a damaged header is called damaged rather than a record read at
// the wrong place being taken for a kind that is not supported.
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

struct CheckedFile {
    const char* name;
    const ModelFileHeader& header;
    const ModelFileBytes& bytes;
    const ModelFileLayout& at;
};

// Called when a record cannot be right: with every part inside the file,
// a file that does not end where its last frame does means a count or size
// in the header is wrong, and every record after it was read at the wrong
// place. (A sound file may carry bytes after its frames; they are skipped.)
void check_sizes_add_up(const CheckedFile& f)
{
    const ModelFileHeader& h = f.header;
    const int64_t end = f.at.frames_at + int64_t{h.num_frames} * f.at.frame_size;
    const int64_t file_size = static_cast<int64_t>(f.bytes.size());
    if (end != file_size)
        fatal_errorf("Model %s is damaged: its header's sizes (%d skins of %" PRId64 " x %" PRId64
                     " pixels, %d vertices, %d triangles, %d frames) come to %" PRId64 " bytes, the file has %" PRId64,
                     f.name, h.num_skins, f.at.skin_width, f.at.skin_height, h.num_verts, h.num_tris, h.num_frames,
                     end, file_size);
}

struct RecordKind {
    const char* record;  // "skin"
    const char* group;   // "a skin group"
};

const RecordKind SKIN = {"skin", "a skin group"};
const RecordKind FRAME = {"frame", "a group frame"};

// A skin's or frame's type word: 0 single, 1 group. Any other value is a
// damaged record, or one read at the wrong place because the header's
// sizes are wrong, which is then the message.
void check_type(const CheckedFile& f, const RecordKind& kind, int64_t index, int64_t at)
{
    const char* record = kind.record;
    const int32_t type = model_file_int(f.bytes, at);
    if (type == 0) return;
    if (type == 1) fatal_errorf("Model %s has %s; only single %ss are supported", f.name, kind.group, record);
    check_sizes_add_up(f);
    fatal_errorf("Model %s is damaged: %s %" PRId64 " has the type %d (0 for a single %s, 1 for a group)", f.name,
                 record, index, type, record);
}

void check_triangles(const CheckedFile& f)
{
    const ModelFileHeader& h = f.header;
    for (int64_t t = 0; t < h.num_tris; ++t)
        for (int corner = 1; corner <= 3; ++corner) {
            int32_t index = model_file_int(f.bytes, f.at.triangles_at + t * TRIANGLE_SIZE + 4 * corner);
            if (index >= 0 && index < h.num_verts) continue;
            check_sizes_add_up(f);
            fatal_errorf("Model %s is damaged: triangle %" PRId64 " uses vertex %d of %d", f.name, t, index,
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
    at.texcoords_at = MODEL_HEADER_SIZE + h.num_skins * skin_size;
    check_room(name, "texture coordinates", at.texcoords_at, h.num_verts, TEXCOORD_SIZE, file_size);
    at.triangles_at = at.texcoords_at + int64_t{h.num_verts} * TEXCOORD_SIZE;
    check_room(name, "triangles", at.triangles_at, h.num_tris, TRIANGLE_SIZE, file_size);
    at.frames_at = at.triangles_at + int64_t{h.num_tris} * TRIANGLE_SIZE;
    at.frame_size = FRAME_HEADER_SIZE + int64_t{h.num_verts} * PACKED_VERTEX_SIZE;
    check_room(name, "frames", at.frames_at, h.num_frames, at.frame_size, file_size);
    const CheckedFile file = {name, h, bytes, at};
    for (int64_t i = 0; i < h.num_skins; ++i) check_type(file, SKIN, i, MODEL_HEADER_SIZE + i * skin_size);
    check_triangles(file);
    for (int64_t i = 0; i < h.num_frames; ++i) check_type(file, FRAME, i, at.frames_at + i * at.frame_size);
    return at;
}
