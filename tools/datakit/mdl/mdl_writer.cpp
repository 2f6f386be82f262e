/*
 * Turns an MdlModel into the bytes of an MDL file. encode_mdl checks the model, chooses one
 * packing for all frames, then appends header, skin, texture coordinates, triangles and frames in
 * the order that mdl_layout and decode_mdl expect. The check has to come first, because the later
 * steps index positions and copy names without testing them. Each frame gets its normals from its
 * own positions, through vertex_normals and nearest_normal.
 */
#include "datakit/mdl/mdl_writer.h"

#include "datakit/mdl/normal_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

[[noreturn]] static void bad_model(const char* what)
{
    std::fprintf(stderr, "karvel-data: mdl writer: %s\n", what);
    std::abort();
}

static void check_model(const MdlModel& model)
{
    if (model.skin_width <= 0 || model.skin_height <= 0) bad_model("skin without pixels");
    // Empty skin pixels are allowed: encode_mdl then fills the skin with index 0.
    if (!model.skin_pixels.empty() &&
        model.skin_pixels.size() != static_cast<size_t>(model.skin_width) * model.skin_height)
        bad_model("skin pixels do not match the skin size");
    if (model.frames.empty()) bad_model("model without frames");
    for (const MdlFrame& frame : model.frames) {
        // Triangles index coords and positions alike, so every frame needs one position per
        // texture coordinate.
        if (frame.positions.size() != model.coords.size()) bad_model("frame vertex count differs");
        // At most 15 characters pass, which leaves a zero at the end of the 16-byte field that
        // put_frame fills.
        if (frame.name.size() >= MDL_FRAME_NAME_SIZE) bad_model("frame name too long");
    }
    for (const MdlTriangle& triangle : model.triangles)
        for (int index : triangle.v)
            if (index < 0 || index >= static_cast<int>(model.coords.size())) bad_model("triangle index out of range");
}

// Writes the low byte first, the counterpart of take_int in the reader; the unsigned copy keeps
// the shifts free of the sign.
static void put_int(std::vector<unsigned char>* out, int32_t value)
{
    uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

static void put_float(std::vector<unsigned char>* out, float value)
{
    int32_t bits;
    std::memcpy(&bits, &value, 4);
    put_int(out, bits);
}

static void put_vec(std::vector<unsigned char>* out, Vec3 value)
{
    put_float(out, value.x);
    put_float(out, value.y);
    put_float(out, value.z);
}

// Lets the packing loops address x, y and z by number; every i other than 0 and 1 gives z.
static float axis(Vec3 v, int i)
{
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

MdlPacking choose_packing(const std::vector<MdlFrame>& frames)
{
    // The limits start inside out, so the first position replaces both; coordinates are expected
    // to stay within 1e30 either way.
    float low[3] = {1e30f, 1e30f, 1e30f}, high[3] = {-1e30f, -1e30f, -1e30f};
    for (const MdlFrame& frame : frames)
        for (Vec3 p : frame.positions)
            for (int i = 0; i < 3; ++i) {
                low[i] = std::min(low[i], axis(p, i));
                high[i] = std::max(high[i], axis(p, i));
            }
    float scale[3];
    for (int i = 0; i < 3; ++i) {
        // Still inside out means that there were no positions at all; the axis then collapses to
        // 0.
        if (low[i] > high[i]) low[i] = high[i] = 0.0f;
        // An axis from -10 to 41 gets scale 51 / 255 = 0.2 and translate -10, so 0 is stored as
        // byte 50. A flat axis gets scale 1, because pack_coordinate divides by it.
        scale[i] = high[i] > low[i] ? (high[i] - low[i]) / 255.0f : 1.0f;
    }
    return MdlPacking{{scale[0], scale[1], scale[2]}, {low[0], low[1], low[2]}};
}

static unsigned char pack_coordinate(float value, float translate, float scale)
{
    // Rounding to the nearest step keeps the error to about half a step; the clamp keeps a result
    // just outside the range from wrapping around in the cast.
    long step = std::lround((value - translate) / scale);
    return static_cast<unsigned char>(std::clamp(step, 0L, 255L));
}

// Area-weighted sums of the faces around each vertex.
// Area-weighted sums of the faces around each vertex; vertices at one
// place (the two sides of a texture seam, the poles of a cap) share the sum,
// so the surface stays smooth across them.
static std::vector<Vec3> vertex_normals(const MdlModel& model, const MdlFrame& frame)
{
    std::vector<Vec3> normals(frame.positions.size(), Vec3{0, 0, 0});
    for (const MdlTriangle& t : model.triangles) {
        Vec3 a = frame.positions[t.v[0]], b = frame.positions[t.v[1]], c = frame.positions[t.v[2]];
        // The cross product is left at its full length, twice the triangle's area, and that is
        // what weights large faces more.
        Vec3 n = cross(c - a, b - a);  // outward for clockwise corners
        for (int index : t.v) normals[index] = normals[index] + n;
    }
    // Places are compared on a grid of 1/64 unit, so tiny differences do not separate them: 1.0
    // and 1.004 both round to 64, while 1.01 rounds to 65.
    std::map<std::array<long, 3>, Vec3> at_place;
    auto place = [&](size_t i) {
        Vec3 p = frame.positions[i] * 64.0f;
        return std::array<long, 3>{std::lround(p.x), std::lround(p.y), std::lround(p.z)};
    };
    // Two passes are needed: a place's sum is complete only after every vertex has been added, and
    // then each vertex gets it back. The sums stay unnormalized, as nearest_normal does that
    // itself.
    for (size_t i = 0; i < normals.size(); ++i) {
        Vec3& sum = at_place.try_emplace(place(i), Vec3{0, 0, 0}).first->second;
        sum = sum + normals[i];
    }
    for (size_t i = 0; i < normals.size(); ++i) normals[i] = at_place[place(i)];
    return normals;
}

// The fields must keep the order in which take_header reads them. The radius is the largest
// distance from the origin over all frames, while the triangle area comes from the first frame
// alone.
static void put_header(std::vector<unsigned char>* out, const MdlModel& model, const MdlPacking& packing)
{
    float radius = 0.0f;
    for (const MdlFrame& frame : model.frames)
        for (Vec3 p : frame.positions) radius = std::max(radius, length(p));
    float area = 0.0f;
    for (const MdlTriangle& t : model.triangles) {
        const std::vector<Vec3>& p = model.frames[0].positions;
        area += 0.5f * length(cross(p[t.v[1]] - p[t.v[0]], p[t.v[2]] - p[t.v[0]]));
    }
    for (char c : {'I', 'D', 'P', 'O'}) out->push_back(static_cast<unsigned char>(c));
    put_int(out, MDL_VERSION);
    put_vec(out, packing.scale);
    put_vec(out, packing.translate);
    put_float(out, radius);
    put_vec(out, model.eye);
    put_int(out, 1);  // one skin
    put_int(out, model.skin_width);
    put_int(out, model.skin_height);
    put_int(out, static_cast<int32_t>(model.coords.size()));
    put_int(out, static_cast<int32_t>(model.triangles.size()));
    put_int(out, static_cast<int32_t>(model.frames.size()));
    put_int(out, 0);  // synchronised animation
    put_int(out, 0);  // no effect flags
    // The average triangle area; without triangles it is 0 instead of a division by zero.
    put_float(out, model.triangles.empty() ? 0.0f : area / static_cast<float>(model.triangles.size()));
}

static void put_frame(std::vector<unsigned char>* out, const MdlModel& model, const MdlFrame& frame,
                      const MdlPacking& packing)
{
    std::vector<Vec3> normals = vertex_normals(model, frame);
    std::vector<unsigned char> packed;
    // The bounds are taken from the packed bytes, not from the floats, as the file stores them in
    // packed form. They start inside out, like the limits in choose_packing.
    unsigned char low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    for (size_t i = 0; i < frame.positions.size(); ++i) {
        for (int a = 0; a < 3; ++a) {
            unsigned char byte =
                pack_coordinate(axis(frame.positions[i], a), axis(packing.translate, a), axis(packing.scale, a));
            low[a] = std::min(low[a], byte);
            high[a] = std::max(high[a], byte);
            packed.push_back(byte);
        }
        packed.push_back(static_cast<unsigned char>(nearest_normal(normals[i])));
    }
    put_int(out, 0);  // a single frame, not a group
    // The two corners have the layout of a packed vertex, so each ends with a normal index, here
    // 0.
    out->insert(out->end(), {low[0], low[1], low[2], 0, high[0], high[1], high[2], 0});
    // Starts as zeros, so a shorter name is padded up to the full field.
    char name[MDL_FRAME_NAME_SIZE] = {};
    std::memcpy(name, frame.name.data(), frame.name.size());
    out->insert(out->end(), name, name + MDL_FRAME_NAME_SIZE);
    out->insert(out->end(), packed.begin(), packed.end());
}

std::vector<unsigned char> encode_mdl(const MdlModel& model)
{
    check_model(model);
    // One packing serves all frames, because the header has room for only one scale and translate;
    // it must be known before the header is written.
    MdlPacking packing = choose_packing(model.frames);
    std::vector<unsigned char> out;
    put_header(&out, model, packing);
    put_int(&out, 0);  // a single skin
    if (model.skin_pixels.empty()) out.insert(out.end(), static_cast<size_t>(model.skin_width) * model.skin_height, 0);
    else out.insert(out.end(), model.skin_pixels.begin(), model.skin_pixels.end());
    for (const MdlCoord& coord : model.coords) {
        put_int(&out, 0);  // not on a seam: seam vertices are separate vertices
        put_int(&out, coord.s);
        put_int(&out, coord.t);
    }
    for (const MdlTriangle& triangle : model.triangles) {
        put_int(&out, 1);  // front side of the skin
        for (int index : triangle.v) put_int(&out, index);
    }
    // The frames come last, each of the same size, since all have the same number of vertices.
    for (const MdlFrame& frame : model.frames) put_frame(&out, model, frame, packing);
    return out;
}
