// The mirror part set up from the data kit's own scene and figure, then
// played through its whole section frame by frame.
#include "parts/mirror.h"
#include "parts/mirror_state.h"

#include "archive/archive.h"
#include "models/model.h"
#include "shell/frame.h"
#include "support/demo_assets.h"
#include "support/gl_context.h"
#include "support/temp_dir.h"
#include "textures/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(MirrorSection, SetUpFromTheBuiltRoomAndPlayedToTheEnd)
{
    REQUIRE_GL(640, 480);
    TempDir dir;
    std::string error;
    ASSERT_TRUE(link_demo_assets(dir.path, &error)) << error;
    ChangeDir inside(dir.path);
    data_mount("Data");
    create_model_table(3);
    int model = load_model("messiah.mdl");
    mirror_init();
    data_unmount();

    Scene* scene = mirror_scene();
    ASSERT_NE(scene, nullptr);
    const SceneCounts& counts = mirror.counts;
    const Mesh& glass = scene->meshes[find_mesh(scene, "mirrorface")];
    const Mesh& figure = scene->meshes[find_mesh(scene, "messiah.mdl")];
    const int file_vertices = glass.first_vertex;
    EXPECT_EQ(&glass, &scene->meshes[counts.mesh_count - 2]);
    EXPECT_EQ(figure.first_vertex, glass.first_vertex + 441);
    EXPECT_EQ(figure.vertex_count, models[model].header.num_verts);
    EXPECT_EQ(figure.faces, glass.faces + 800);
    EXPECT_EQ(scene->vertex_count, figure.first_vertex + figure.vertex_count);
    EXPECT_LE(glass.first_vertex + 1600, MIRROR_VERTICES);
    EXPECT_EQ(glass.faces[0].texture, find_texture("mirror.bmp", false));
    EXPECT_EQ(scene->light_count, 264);
    EXPECT_EQ(scene->trail, 1.0f);
    // Only the fill, the two fountain lights, the lightning and the hand
    // light touch the walls; particles are sprites.
    ASSERT_NE(scene->light_list, nullptr);
    const std::vector<int> lighting(scene->light_list + 1, scene->light_list + 1 + scene->light_list[0]);
    EXPECT_EQ(lighting, (std::vector<int>{200, 201, 202, 203, 263}));

    frame_time = 1.0f / 30.0f;
    bool embers_seen = false;
    for (int f = 0; f < 40 * 30; ++f) {
        float t = static_cast<float>(f) / 30.0f;
        mirror_update(t);
        mirror_surface_update(t);
        embers_seen = embers_seen || mirror.glow;
        if (t >= 25.6f && t < 34.9f) {
            EXPECT_TRUE(mirror.glow) << t;
        }
        // The feet stay on the floor until the figure steps into the glass.
        if (t < 33.5f) {
            float lowest = 1e9f;
            for (int v = 0; v < figure.vertex_count; ++v)
                lowest = std::min(lowest, scene->vertices[figure.first_vertex + v].position.y);
            EXPECT_NEAR(lowest, -30.0f, 4.0f) << t;
        }
    }
    frame_time = 0.0f;
    EXPECT_TRUE(embers_seen);
    EXPECT_EQ(figure.vertex_count, 0);
    EXPECT_EQ(glass.vertex_count, 1600);
    EXPECT_EQ(scene->vertex_count, file_vertices + 1600);
    EXPECT_EQ(scene->camera->flash, -1.0f);
}

}  // namespace
