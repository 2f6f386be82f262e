#include "datakit/mdl/mdl_reader.h"
#include "datakit/mdl/mdl_writer.h"
#include "datakit/mdl/normal_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// A tetrahedron in two frames, the second moved and stretched, on an 8 x 4
// skin; its triangles run clockwise seen from outside.
MdlModel tetrahedron()
{
    MdlModel model;
    model.skin_width = 8;
    model.skin_height = 4;
    model.coords = {{0, 0}, {7, 0}, {0, 3}, {7, 3}};
    model.triangles = {{{0, 1, 2}}, {{0, 3, 1}}, {{0, 2, 3}}, {{1, 3, 2}}};
    std::vector<Vec3> base = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 10}};
    std::vector<Vec3> moved;
    for (Vec3 p : base) moved.push_back({p.x * 2.0f - 5.0f, p.y + 3.0f, p.z * 1.5f + 1.0f});
    model.frames = {{"first", base}, {"second", moved}};
    model.eye = {1.0f, 2.0f, 3.0f};
    return model;
}

int32_t int_at(const std::vector<unsigned char>& bytes, size_t at)
{
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return static_cast<int32_t>(bits);
}

float float_at(const std::vector<unsigned char>& bytes, size_t at)
{
    int32_t bits = int_at(bytes, at);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

TEST(MdlWriter, HeaderHoldsTheCountsAndFixedFields)
{
    MdlModel model = tetrahedron();
    std::vector<unsigned char> bytes = encode_mdl(model);
    ASSERT_GE(bytes.size(), static_cast<size_t>(MDL_HEADER_SIZE));
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "IDPO");
    EXPECT_EQ(int_at(bytes, 4), 6);
    EXPECT_FLOAT_EQ(float_at(bytes, 36), 1.0f);  // eye
    EXPECT_FLOAT_EQ(float_at(bytes, 44), 3.0f);
    const int32_t expected[] = {1, 8, 4, 4, 4, 2, 0, 0};  // skins, skin size, vertices, triangles, frames, sync, flags
    for (int i = 0; i < 8; ++i) EXPECT_EQ(int_at(bytes, 48 + 4 * static_cast<size_t>(i)), expected[i]) << "field " << i;
    // The bounding radius reaches the farthest point of any frame: (-5, 3, 16) in the second.
    EXPECT_NEAR(float_at(bytes, 32), std::sqrt(25.0f + 9.0f + 256.0f), 1e-3f);
    EXPECT_NEAR(float_at(bytes, 80), (50.0f * 3.0f + 50.0f * std::sqrt(3.0f)) / 4.0f, 1e-2f);  // mean triangle area
}

// The blocks sit where a reader computes them from the header alone.
TEST(MdlWriter, BlocksLieWhereTheHeaderPutsThem)
{
    MdlModel model = tetrahedron();
    std::vector<unsigned char> bytes = encode_mdl(model);
    MdlLayout layout = mdl_layout(8, 4, 1, 4, 4, 2);
    EXPECT_EQ(layout.skins_end, 84u + 4u + 32u);
    EXPECT_EQ(layout.frame_size, 28u + 16u);
    ASSERT_EQ(bytes.size(), layout.file_size);
    EXPECT_EQ(int_at(bytes, 84), 0);  // skin type: single
    for (int v = 0; v < 4; ++v) {
        size_t at = layout.skins_end + 12 * static_cast<size_t>(v);
        EXPECT_EQ(int_at(bytes, at), 0);
        EXPECT_EQ(int_at(bytes, at + 4), model.coords[v].s);
        EXPECT_EQ(int_at(bytes, at + 8), model.coords[v].t);
    }
    for (int t = 0; t < 4; ++t)
        for (int corner = 0; corner < 3; ++corner)
            EXPECT_EQ(int_at(bytes, layout.triangles + 16 * static_cast<size_t>(t) + 4 + 4 * static_cast<size_t>(corner)),
                      model.triangles[t].v[corner]);
    for (int f = 0; f < 2; ++f) {
        size_t at = layout.frames + layout.frame_size * static_cast<size_t>(f);
        EXPECT_EQ(int_at(bytes, at), 0) << "single frame";
        EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[at + 12]), model.frames[f].name.c_str());
    }
}

// Packed bytes span 0 to 255 over all frames and decode back to within half
// a step; each frame's bounding corners are the least and greatest bytes.
TEST(MdlWriter, PackingCoversTheExtentAndDecodesBack)
{
    MdlModel model = tetrahedron();
    MdlContents read;
    std::string error;
    ASSERT_TRUE(decode_mdl(encode_mdl(model), &read, &error)) << error;
    unsigned char low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    for (int f = 0; f < 2; ++f)
        for (int v = 0; v < 4; ++v) {
            const PackedVertex& p = read.packed[static_cast<size_t>(f) * 4 + v];
            Vec3 decoded = frame_position(read, f, v), wanted = model.frames[f].positions[v];
            EXPECT_NEAR(decoded.x, wanted.x, read.scale.x * 0.5f + 1e-4f);
            EXPECT_NEAR(decoded.y, wanted.y, read.scale.y * 0.5f + 1e-4f);
            EXPECT_NEAR(decoded.z, wanted.z, read.scale.z * 0.5f + 1e-4f);
            for (int a = 0; a < 3; ++a) {
                low[a] = std::min(low[a], p.v[a]);
                high[a] = std::max(high[a], p.v[a]);
                EXPECT_GE(p.v[a], read.bounds[2 * f].v[a]);
                EXPECT_LE(p.v[a], read.bounds[2 * f + 1].v[a]);
            }
        }
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(low[a], 0);
        EXPECT_EQ(high[a], 255);
    }
    EXPECT_FLOAT_EQ(read.translate.x, -5.0f);
    EXPECT_FLOAT_EQ(read.translate.z, 0.0f);
}

// Each corner's normal is the sum of its faces' outward normals; the
// index names the table direction nearest to it.
TEST(MdlWriter, NormalIndicesNameTheDirectionOutOfTheSurface)
{
    MdlContents read;
    std::string error;
    ASSERT_TRUE(decode_mdl(encode_mdl(tetrahedron()), &read, &error)) << error;
    const Vec3 outward[] = {{-1, -1, -1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int v = 0; v < 4; ++v) {
        Vec3 stored = normal_directions()[read.packed[v].normal];
        EXPECT_GT(dot(stored, normalized(outward[v])), 0.97f) << "vertex " << v;
    }
}

// A texture seam splits a corner into two vertices at one place; each
// takes the normal of all the faces around the place, so light does not
// break along the seam. Here each corner of the tetrahedron is split in turn.
TEST(MdlWriter, VerticesAtOnePlaceShareTheirNormal)
{
    const Vec3 outward[] = {{-1, -1, -1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int split = 0; split < 4; ++split) {
        MdlModel model = tetrahedron();
        model.coords.push_back({3, 1});
        for (MdlFrame& frame : model.frames) frame.positions.push_back(frame.positions[split]);
        for (MdlTriangle& triangle : model.triangles) {
            if (std::find(triangle.v, triangle.v + 3, split) == triangle.v + 3) continue;
            *std::find(triangle.v, triangle.v + 3, split) = 4;  // the first face with the corner takes the copy
            break;
        }
        MdlContents read;
        std::string error;
        ASSERT_TRUE(decode_mdl(encode_mdl(model), &read, &error)) << error;
        for (int v : {split, 4}) {
            Vec3 stored = normal_directions()[read.packed[v].normal];
            EXPECT_GT(dot(stored, normalized(outward[split])), 0.97f) << "corner " << split << ", vertex " << v;
        }
    }
}

TEST(MdlNormals, TableHolds162EvenlySpreadUnitDirections)
{
    const std::vector<Vec3>& table = normal_directions();
    ASSERT_EQ(table.size(), 162u);
    float closest = 2.0f, loneliest = 0.0f;
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_NEAR(length(table[i]), 1.0f, 1e-5f);
        float nearest = 2.0f;
        for (size_t j = 0; j < table.size(); ++j)
            if (j != i) nearest = std::min(nearest, length(table[i] - table[j]));
        closest = std::min(closest, nearest);
        loneliest = std::max(loneliest, nearest);
    }
    EXPECT_GT(closest, 0.2f);               // no two closer than about 11.5 degrees
    EXPECT_LT(loneliest / closest, 1.35f);  // and every one about as close to its neighbours
    for (const Vec3& d : table) EXPECT_EQ(nearest_normal(d), &d - table.data());
}

struct DamagedFile {
    const char* what;
    void (*damage)(std::vector<unsigned char>* bytes);
    const char* error;
};

const DamagedFile damaged_files[] = {
    {"wrong magic", [](std::vector<unsigned char>* b) { (*b)[0] = 'X'; }, "not an MDL file"},
    {"version 7", [](std::vector<unsigned char>* b) { (*b)[4] = 7; }, "not version 6"},
    {"cut in the last frame", [](std::vector<unsigned char>* b) { b->resize(b->size() - 3); }, "the counts do not fit the file"},
    {"huge vertex count", [](std::vector<unsigned char>* b) { (*b)[63] = 0x40; }, "the counts do not fit the file"},
    {"triangle beyond the vertices", [](std::vector<unsigned char>* b) { (*b)[mdl_layout(8, 4, 1, 4, 4, 2).triangles + 4] = 9; },
     "a triangle names a vertex that is not there"},
    {"frame group", [](std::vector<unsigned char>* b) { (*b)[mdl_layout(8, 4, 1, 4, 4, 2).frames] = 1; },
     "frame groups are not supported"},
};

TEST(MdlReader, RefusesDamagedFilesWithAReason)
{
    for (const DamagedFile& c : damaged_files) {
        std::vector<unsigned char> bytes = encode_mdl(tetrahedron());
        c.damage(&bytes);
        MdlContents read;
        std::string error;
        EXPECT_FALSE(decode_mdl(bytes, &read, &error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

}  // namespace
