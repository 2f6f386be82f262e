// The 3DS reader: meshes, materials, lights, the camera, capacities and
// damaged files.
#include "support/scene_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

struct SceneReader : ::testing::Test {
    TempDir dir;
    std::string write(const Bytes& bytes)
    {
        dir.write("test.3ds", bytes);
        return dir.file("test.3ds");
    }
    std::unique_ptr<SceneStorage> load(const Bytes& bytes, SceneCapacity capacity = roomy_capacity())
    {
        return load_scene_file(write(bytes), 20.0f, capacity);
    }
};

Bytes material_chunk(const std::string& name, std::initializer_list<Bytes> extra)
{
    return chunk(CHUNK_MATERIAL, {chunk(CHUNK_MATERIAL_NAME, {text(name)}), cat(extra)});
}

Bytes diffuse_bytes(int r, int g, int b)
{
    return chunk(CHUNK_DIFFUSE_COLOR, {chunk(CHUNK_RGB_BYTE, {Bytes{static_cast<unsigned char>(r),
                                                                  static_cast<unsigned char>(g),
                                                                  static_cast<unsigned char>(b)}})});
}

Bytes percent(uint16_t id, int value) { return chunk(id, {chunk(CHUNK_PERCENT, {u16({value})})}); }

Bytes face_material(const std::string& name) { return chunk(CHUNK_FACE_MATERIAL, {text(name), u16({1, 0})}); }

TEST_F(SceneReader, MeshesTakeConsecutiveRangesAndTurnTheFaceOver)
{
    auto s = load(scene_file({triangle_object("First"), triangle_object("Second")}));
    ASSERT_EQ(s->scene.mesh_count, 2);
    EXPECT_EQ(s->scene.vertex_count, 6);
    EXPECT_EQ(s->counts.face_count, 2);
    const Mesh& second = s->meshes[1];
    EXPECT_STREQ(second.name, "Second");
    EXPECT_EQ(second.first_vertex, 3);
    EXPECT_EQ(second.faces, &s->faces[1]);
    EXPECT_EQ(second.key_count, -1);
    EXPECT_EQ(second.first_key, -1);
    const Face& face = s->faces[0];
    EXPECT_EQ(face.v[0], 0);
    EXPECT_EQ(face.v[1], 2);
    EXPECT_EQ(face.v[2], 1);
    EXPECT_FLOAT_EQ(s->vertices[4].position.x, 1.0f);
    EXPECT_EQ(s->scene.light_list, nullptr);
    EXPECT_EQ(s->counts.path_key_count, -1);
}

TEST_F(SceneReader, MaterialValuesReachTheirFaces)
{
    struct Case {
        std::initializer_list<Bytes> material;
        float alpha;
        bool mirror;
        float color[3];
    };
    const Case cases[] = {
        {{diffuse_bytes(255, 128, 0)}, 1.0f, false, {1.0f, 0.50196f, 0.0f}},
        {{percent(CHUNK_OPACITY, 30)}, 0.7f, false, {0, 0, 0}},
        {{percent(CHUNK_REFLECTION, 100)}, 1.0f, true, {0, 0, 0}},
        {{percent(CHUNK_REFLECTION, 99)}, 1.0f, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << " mirror " << c.mirror);
        auto s = load(scene_file({material_chunk("Paint", c.material), triangle_object("T", {}, {face_material("paint")})}));
        const Face& face = s->faces[0];
        EXPECT_NEAR(face.alpha, c.alpha, 1e-6);
        EXPECT_EQ(face.mirror != 0, c.mirror);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(face.color[k], c.color[k], 1e-5);
        EXPECT_EQ(face.texture, -1);
    }
}

}  // namespace
