/*
 * Decodes an MDL file front to back through one ByteReader, whose position moves on with each take
 * function. decode_mdl checks the magic, version and counts first, then reads skins, coordinates,
 * triangles and frames in that order, because no block stores its own position. The error string
 * doubles as the state: once it is set, the remaining frames are not read and the result is false.
 */
#include "datakit/mdl/mdl_reader.h"

#include <cstdint>
#include <cstring>

// A cursor over the file's bytes. short_read is set by a read past the end and is not cleared
// again, so one test after many reads is enough.
struct ByteReader {
    const std::vector<unsigned char>* bytes;
    size_t at;
    bool short_read;
};

// Puts the value together low byte first, whatever the byte order of the machine: 06 00 00 00 is
// 6. Past the end it returns 0 and leaves the position alone.
static int32_t take_int(ByteReader* r)
{
    if (r->at + 4 > r->bytes->size()) {
        r->short_read = true;
        return 0;
    }
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>((*r->bytes)[r->at + i]) << (8 * i);
    r->at += 4;
    return static_cast<int32_t>(bits);
}

static float take_float(ByteReader* r)
{
    int32_t bits = take_int(r);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

static Vec3 take_vec(ByteReader* r)
{
    float x = take_float(r), y = take_float(r);
    return {x, y, take_float(r)};
}

static PackedVertex take_packed(ByteReader* r)
{
    PackedVertex vertex = {{0, 0, 0}, 0};
    if (r->at + 4 > r->bytes->size()) {
        r->short_read = true;
        return vertex;
    }
    const unsigned char* p = r->bytes->data() + r->at;
    vertex = {{p[0], p[1], p[2]}, p[3]};
    r->at += 4;
    return vertex;
}

static void take_header(ByteReader* r, MdlContents* c)
{
    // Skips the magic and the version, which decode_mdl has checked; the 19 four-byte fields from
    // here end at 84, MDL_HEADER_SIZE.
    r->at = 8;
    c->scale = take_vec(r);
    c->translate = take_vec(r);
    c->radius = take_float(r);
    c->eye = take_vec(r);
    c->skin_count = take_int(r);
    c->skin_width = take_int(r);
    c->skin_height = take_int(r);
    c->vertex_count = take_int(r);
    c->triangle_count = take_int(r);
    c->frame_count = take_int(r);
    c->sync_type = take_int(r);
    c->flags = take_int(r);
    c->size = take_float(r);
}

static bool counts_fit(const MdlContents& c, size_t file_size)
{
    // Negative counts must go before mdl_layout, whose casts to size_t would turn them into huge
    // sizes.
    if (c.skin_count < 0 || c.skin_width <= 0 || c.skin_height <= 0 || c.vertex_count < 0 || c.triangle_count < 0 ||
        c.frame_count < 0)
        return false;
    if (c.skin_width > 4096 || c.skin_height > 4096 || c.skin_count > 64) return false;
    if (c.vertex_count > 65536 || c.triangle_count > 65536 || c.frame_count > 65536) return false;
    // A file may be longer than its layout, so trailing bytes are accepted.
    return mdl_layout(c.skin_width, c.skin_height, c.skin_count, c.vertex_count, c.triangle_count, c.frame_count)
               .file_size <= file_size;
}

static void take_skins(ByteReader* r, const MdlContents& c, std::string* error)
{
    for (int i = 0; i < c.skin_count && error->empty(); ++i) {
        if (take_int(r) != 0) *error = "skin groups are not supported";
        // The pixels are stepped over, not kept; only the position matters for the blocks that
        // follow.
        r->at += static_cast<size_t>(c.skin_width) * c.skin_height;
    }
}

static void take_frames(ByteReader* r, MdlContents* c, std::string* error)
{
    for (int f = 0; f < c->frame_count && error->empty(); ++f) {
        if (take_int(r) != 0) *error = "frame groups are not supported";
        c->bounds.push_back(take_packed(r));
        c->bounds.push_back(take_packed(r));
        // One byte more than the field, so a name that fills all 16 characters still ends in a
        // zero.
        char name[MDL_FRAME_NAME_SIZE + 1] = {};
        if (r->at + MDL_FRAME_NAME_SIZE <= r->bytes->size()) std::memcpy(name, r->bytes->data() + r->at, MDL_FRAME_NAME_SIZE);
        r->at += MDL_FRAME_NAME_SIZE;
        c->frame_names.push_back(name);
        for (int v = 0; v < c->vertex_count; ++v) {
            PackedVertex packed = take_packed(r);
            c->packed.push_back(packed);
            // Byte 10 with scale 0.5 and translate -3 gives 2. One position per vertex, frame
            // after frame, is the order that frame_position indexes: with 100 vertices, vertex 5
            // of frame 2 is entry 205.
            c->positions.push_back({packed.v[0] * c->scale.x + c->translate.x, packed.v[1] * c->scale.y + c->translate.y,
                                    packed.v[2] * c->scale.z + c->translate.z});
        }
    }
}

// After a failure contents may hold the part decoded so far, so the result has to be looked at
// first.
bool decode_mdl(const std::vector<unsigned char>& bytes, MdlContents* contents, std::string* error)
{
    *contents = MdlContents{};
    error->clear();
    if (bytes.size() < MDL_HEADER_SIZE || std::memcmp(bytes.data(), "IDPO", 4) != 0) {
        *error = "not an MDL file";
        return false;
    }
    ByteReader r = {&bytes, 4, false};
    if (take_int(&r) != MDL_VERSION) {
        *error = "not version 6";
        return false;
    }
    take_header(&r, contents);
    if (!counts_fit(*contents, bytes.size())) {
        *error = "the counts do not fit the file";
        return false;
    }
    take_skins(&r, *contents, error);
    for (int v = 0; v < contents->vertex_count; ++v) {
        contents->onseam.push_back(take_int(&r));
        int s = take_int(&r);
        contents->coords.push_back({s, take_int(&r)});
    }
    for (int t = 0; t < contents->triangle_count; ++t) {
        contents->faces_front.push_back(take_int(&r));
        MdlTriangle triangle;
        for (int& index : triangle.v) {
            index = take_int(&r);
            // The loop reads on after a bad index, but the error keeps the frames from being read
            // and makes the result false.
            if (index < 0 || index >= contents->vertex_count) *error = "a triangle names a vertex that is not there";
        }
        contents->triangles.push_back(triangle);
    }
    if (error->empty()) take_frames(&r, contents, error);
    if (error->empty() && r.short_read) *error = "the file ends early";
    return error->empty();
}
