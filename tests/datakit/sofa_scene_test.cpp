#include "datakit/scenes/night_scene.h"
#include "datakit/scenes/scenes.h"
#include "parts/sofa.h"
#include "support/model_header.h"
#include "support/scene_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

namespace {

struct SofaScene : testing::Test {
    TempDir dir;
    std::unique_ptr<SceneStorage> loaded;

    void SetUp() override
    {
        dir.write("sofa.3ds", write_3ds(make_sofa_scene()));
        loaded = load_scene_file(dir.file("sofa.3ds"), 20.0f, {39, 2566, 2321, 2, 10, 38, 0});
    }
    const Mesh& mesh(const char* name) { return loaded->meshes[static_cast<size_t>(find_mesh(&loaded->scene, name))]; }
    const Vertex& vertex(const Mesh& m, int i) { return loaded->vertices[static_cast<size_t>(m.first_vertex + i)]; }
};

// The part collapses the picture towards y = 115 and x = -15 and resets each
// lamp from its copy vertex by vertex.
TEST_F(SofaScene, HoldsWhatThePartMoves)
{
    const Mesh& screen = mesh("screen");
    ASSERT_EQ(screen.vertex_count, 4);
    float x = 0, y = 0;
    for (int i = 0; i < 4; ++i) {
        x += vertex(screen, i).position.x / 4;
        y += vertex(screen, i).position.y / 4;
    }
    EXPECT_NEAR(x, SOFA_SCREEN_POINT_X, 1.0f);
    EXPECT_NEAR(y, SOFA_SCREEN_LINE_Y, 1.0f);
    // Texture coordinates go lower left, lower right, upper right, upper left.
    EXPECT_LT(vertex(screen, 0).position.x, vertex(screen, 1).position.x);
    EXPECT_LT(vertex(screen, 1).position.y, vertex(screen, 2).position.y);

    const char* const lamps[3][2] = {{"lamp01", "lamp04"}, {"lamp02", "lamp05"}, {"lamp03", "lamp06"}};
    for (const auto& pair : lamps) {
        const Mesh& lamp = mesh(pair[0]);
        const Mesh& copy = mesh(pair[1]);
        ASSERT_EQ(lamp.vertex_count, copy.vertex_count) << pair[0];
        float top = -1e9f;
        for (int i = 0; i < lamp.vertex_count; ++i) {
            EXPECT_EQ(vertex(lamp, i).position.y, vertex(copy, i).position.y) << pair[0] << " " << i;
            top = std::fmax(top, vertex(lamp, i).position.y);
        }
        // Its cord ends at the hook (give or take the cord's thickness).
        EXPECT_NEAR(top, SOFA_LAMP_HOOK[1], 2.0f) << pair[0];
    }
    // The spotlit lamp's first vertex, where the light shines from, hangs
    // straight below the hook, so the cone opens downwards.
    const Vertex& bulb = vertex(mesh("lamp03"), 0);
    EXPECT_NEAR(bulb.position.x, SOFA_LAMP_HOOK[0], 0.01f);
    EXPECT_NEAR(bulb.position.z, SOFA_LAMP_HOOK[2], 0.01f);
    EXPECT_LT(bulb.position.y, SOFA_LAMP_HOOK[1]);
    ASSERT_EQ(loaded->counts.light_count, 2);
    EXPECT_EQ(loaded->lights[0].position.x, bulb.position.x);
}

TEST(SofaAssets, PacksTheSceneAndRefusesOneTooBigForTheCharacter)
{
    AssetSet assets;
    assets.packed.push_back(model_header("wolfguy.mdl", 469, 692));
    make_sofa_assets(&assets);
    std::set<std::string> names;
    for (const PackedFile& file : assets.packed) names.insert(file.name);
    for (const Material3ds& material : make_sofa_scene().materials) {
        if (!material.map.empty()) {
            EXPECT_TRUE(names.count(material.map)) << material.map;
        }
    }
    EXPECT_TRUE(names.count("noise.bmp"));

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AssetSet big;
    big.packed.push_back(model_header("wolfguy.mdl", 1100, 600));
    EXPECT_EXIT(make_sofa_assets(&big), testing::ExitedWithCode(1),
                "sofa.3ds: with the sofa part's character 2368 vertices, room for 2321");
}

}  // namespace
