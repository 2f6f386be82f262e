// How the reader takes 3D Studio's keyframer nodes, from files put together
// chunk by chunk: rotation keys turn the other way round and from the key
// before, position keys place the pivot, a node without keys holds its mesh
// less its pivot, and children move with their parents.
#include "animation/quaternion.h"
#include "support/scene_files.h"
#include "support/temp_dir.h"
#include "support/vec_expect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const float QUARTER = 1.5707964f;

struct RawKey {
    uint32_t frame;
    std::vector<float> value;
};

// A track chunk: the header, then each key with no spline values.
Bytes track(uint16_t id, const std::vector<RawKey>& keys)
{
    Bytes out = cat({u16({0}), u32({0, 0, static_cast<uint32_t>(keys.size())})});
    for (const RawKey& key : keys) {
        out = cat({out, u32({key.frame}), u16({0})});
        for (float v : key.value) out = cat({out, f32({v})});
    }
    return chunk(id, {out});
}

Bytes node_header(int number, const std::string& name, int parent)
{
    return cat({chunk(CHUNK_OBJECT_NUMBER, {u16({number})}),
                chunk(CHUNK_TRACK_OBJ_NAME, {text(name), u16({0, 0, parent})})});
}

Bytes object_node(int number, const std::string& name, int parent, std::initializer_list<Bytes> parts)
{
    return chunk(CHUNK_TRACK_INFO, {node_header(number, name, parent), cat(parts)});
}

Bytes pivot(float x, float y, float z) { return chunk(CHUNK_PIVOT_POINT, {f32({x, y, z})}); }

// The triangle (0,0,0), (1,0,0), (0,1,0) named "T" and these nodes, frames
// 0 to 100.
struct NodeConventions : ::testing::Test {
    TempDir dir;
    std::unique_ptr<SceneStorage> load(std::initializer_list<Bytes> nodes)
    {
        const Bytes keyframer = cat({chunk(CHUNK_FRAMES, {u32({0, 100})}), cat(nodes)});
        dir.write("test.3ds", scene_file({triangle_object("T")}, keyframer));
        return load_scene_file(dir.file("test.3ds"), 100.0f);
    }
};

vec3 turned(const ObjectKey& key, vec3 v)
{
    return quaternion_rotate(quaternion_from_axis_angle(key.axis, key.angle), v);
}

// Two quarter turns about z by the file's numbers are a half turn the other
// way round; a quarter about x then turns that further.
TEST_F(NodeConventions, RotationKeysTurnTheOtherWayFromTheKeyBefore)
{
    auto s = load({object_node(0, "T", 0xFFFF,
                               {track(CHUNK_ROTATION_KEYS, {{0, {QUARTER, 0, 0, 1}},
                                                            {10, {QUARTER, 0, 0, 1}},
                                                            {20, {QUARTER, 1, 0, 0}}})})});
    ASSERT_EQ(s->meshes[0].key_count, 3);
    const ObjectKey* k = &s->keys[0];
    expect_vec(turned(k[0], {1, 0, 0}), {0, -1, 0}, 1e-5f);
    expect_vec(turned(k[1], {1, 0, 0}), {-1, 0, 0}, 1e-5f);
    expect_vec(turned(k[2], {1, 0, 0}), {-1, 0, 0}, 1e-5f);
    expect_vec(turned(k[2], {0, 1, 0}), {0, 0, 1}, 1e-5f);
}

// The mesh turns about its pivot, which the position key places: the
// triangle's corner (1, 0, 0) is the pivot, so it lands on (5, 0, 0); the
// key is applied while loading and the mesh turned Y-up.
TEST_F(NodeConventions, PositionKeysPlaceThePivot)
{
    auto s = load({object_node(0, "T", 0xFFFF,
                               {pivot(1, 0, 0), track(CHUNK_POSITION_KEYS, {{0, {5, 0, 0}}}),
                                track(CHUNK_ROTATION_KEYS, {{0, {QUARTER, 0, 0, -1}}})})});
    EXPECT_EQ(s->meshes[0].key_count, -1);
    expect_vec(s->vertices[1].position, {5, 0, 0}, 1e-5f);
    expect_vec(s->vertices[0].position, {5, 0, 1}, 1e-5f);  // (0,0,0) turned a quarter about z: (5, -1, 0) in the file
    expect_vec(s->meshes[0].pivot, {1, 0, 0}, 1e-5f);
}

TEST_F(NodeConventions, ANodeWithoutKeysHoldsItsMeshLessThePivot)
{
    auto s = load({object_node(0, "T", 0xFFFF, {pivot(1, 2, 3)})});
    EXPECT_EQ(s->meshes[0].key_count, -1);
    EXPECT_EQ(s->meshes[0].first_key, -1);
    expect_vec(s->vertices[1].position, {0, -2, -3}, 1e-5f);
    expect_vec(s->meshes[0].pivot, {1, 2, 3}, 1e-5f);
}

// The dummy (number 7) moves to (10, 0, 0) and turns the file's quarter
// about z (a quarter clockwise); its child sits at (2, 0, 0) within it.
// Without a key of its own the child takes its parent's key frames.
TEST_F(NodeConventions, ChildrenMoveWithTheirParents)
{
    auto s = load({object_node(7, "$$$DUMMY", 0xFFFF,
                               {track(CHUNK_POSITION_KEYS, {{0, {0, 0, 0}}, {50, {10, 0, 0}}}),
                                track(CHUNK_ROTATION_KEYS, {{0, {0, 0, 0, 1}}, {50, {QUARTER, 0, 0, 1}}})}),
                   object_node(8, "T", 7, {track(CHUNK_POSITION_KEYS, {{0, {2, 0, 0}}})})});
    const Mesh& child = s->meshes[0];
    ASSERT_EQ(child.key_count, 2);
    const ObjectKey& last = s->keys[child.first_key + 1];
    EXPECT_EQ(last.frame, 50.0f);
    expect_vec(last.position, {10, -2, 0}, 1e-5f);
    expect_vec(turned(last, {1, 0, 0}), {0, -1, 0}, 1e-5f);
}

// A camera carries its children by its position alone.
TEST_F(NodeConventions, ACameraMovesItsChildrenByItsPosition)
{
    Bytes camera = chunk(CHUNK_CAMERA_TRACK, {node_header(3, "Cam", 0xFFFF),
                                              track(CHUNK_POSITION_KEYS, {{0, {1, 2, 3}}, {40, {5, 2, 3}}}),
                                              track(CHUNK_ROLL_TRACK, {{0, {90}}})});
    auto s = load({camera, object_node(4, "T", 3, {track(CHUNK_POSITION_KEYS, {{0, {0, 0, 1}}})})});
    const Mesh& child = s->meshes[0];
    ASSERT_EQ(child.key_count, 2);
    expect_vec(s->keys[child.first_key].position, {1, 2, 4}, 1e-5f);
    expect_vec(s->keys[child.first_key + 1].position, {5, 2, 4}, 1e-5f);
    EXPECT_FLOAT_EQ(s->keys[child.first_key + 1].angle, 0.0f);
}

} // namespace
