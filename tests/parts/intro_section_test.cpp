// The intro set up from the data kit's own scene and figure, then played
// through its section frame by frame with the renderer.
#include "parts/intro.h"

#include "archive/archive.h"
#include "models/model.h"
#include "render/camera_view.h"
#include "render/render_scene.h"
#include "support/demo_assets.h"
#include "support/gl_context.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

struct IntroSection : ::testing::Test {
    TempDir dir;
    int model = -1;

    void SetUp() override
    {
        REQUIRE_GL(640, 480);
        std::string error;
        ASSERT_TRUE(link_demo_assets(dir.path, &error)) << error;
    }
    // Loads the figure and sets the part up from the built Data.
    Scene* set_up()
    {
        ChangeDir inside(dir.path);
        data_mount("Data");
        create_model_table(3);
        model = load_model("wolfguy.mdl");
        alloc_render_buffers();
        intro_init();
        data_unmount();
        return intro_scene();
    }
    void TearDown() override
    {
        free_render_buffers();
        free_model_table();
    }
};

float lowest_y(const Scene* scene, const Mesh& mesh)
{
    float low = 1e9f;
    for (int i = 0; i < mesh.vertex_count; ++i) low = std::min(low, scene->vertices[mesh.first_vertex + i].position.y);
    return low;
}

TEST_F(IntroSection, FigureStandsOnTheFloorBeforeThePanelsAllThrough)
{
    Scene* scene = set_up();
    ASSERT_NE(scene, nullptr);
    const int n = scene->mesh_count;
    const Mesh& figure = scene->meshes[n - 2];
    const Mesh& smoke = scene->meshes[n - 1];
    EXPECT_STREQ(figure.name, "wolfguy.mdl");
    EXPECT_STREQ(smoke.name, "smoke");
    EXPECT_EQ(figure.vertex_count, models[model].header.num_verts);
    EXPECT_EQ(smoke.first_vertex, figure.first_vertex + figure.vertex_count);
    EXPECT_EQ(scene->vertex_count, smoke.first_vertex + INTRO_SMOKE_VERTICES);
    EXPECT_LE(scene->vertex_count, INTRO_VERTICES);
    EXPECT_EQ(scene->light_count, 1);
    ASSERT_NE(scene->light_list, nullptr);
    EXPECT_EQ(scene->light_list[0], 1);
    const char* panels[4] = {"qor01", "qor02", "qor03", "qor04"};
    for (const char* name : panels) EXPECT_FALSE(scene->meshes[find_mesh(scene, name)].lit) << name;
    const Mesh& floor = scene->meshes[find_mesh(scene, "Floor")];

    for (int f = 0; f <= 280; ++f) {
        const float t = static_cast<float>(f) / 10.0f;
        intro_update(t);
        render_scene(scene, false, t, true);
        SCOPED_TRACE(t);
        EXPECT_NEAR(lowest_y(scene, figure), -55.0f, 1.0f);
        EXPECT_EQ(smoke.vertex_count, t > 18.0f ? INTRO_SMOKE_VERTICES : 0);
        EXPECT_EQ(smoke.face_count, t > 18.0f ? INTRO_SMOKE_FACES : 0);
        // The figure's middle is in the picture, and every panel and the
        // floor under the figure are nearer than the far plane (one view
        // unit), so none of them is cut off.
        const ViewTransform view = camera_view(scene->camera, 640, 480);
        const vec3 middle = view_point(&view, {0.0f, 15.0f, 84.0f});
        const float spread = projection_scale(scene->camera->fov) / -middle.z;
        EXPECT_LT(middle.z, 0.0f);
        EXPECT_LT(std::fabs(middle.x * spread), 0.9f);
        EXPECT_LT(std::fabs(middle.y * spread), 0.9f);
        for (const char* name : panels) {
            const Mesh& panel = scene->meshes[find_mesh(scene, name)];
            for (int i = 0; i < panel.vertex_count; ++i)
                ASSERT_GT(view_point(&view, scene->vertices[panel.first_vertex + i].position).z, -1.0f) << name;
        }
        const vec3 feet = view_point(&view, {0.0f, -55.0f, 84.0f});
        EXPECT_GT(feet.z, -1.0f);
    }
    EXPECT_EQ(scene->camera->flash, -(28.0f - 21.0f) / 3.0f);
    // The floor is not the part's to move.
    EXPECT_EQ(floor.vertex_count, 99);
}

TEST_F(IntroSection, StartedAfterEighteenSecondsShowsTheSmokeAtOnce)
{
    Scene* scene = set_up();
    const Mesh& smoke = scene->meshes[scene->mesh_count - 1];
    intro_update(20.0f);
    EXPECT_EQ(smoke.vertex_count, INTRO_SMOKE_VERTICES);
    EXPECT_EQ(smoke.face_count, INTRO_SMOKE_FACES);
    EXPECT_FLOAT_EQ(smoke.faces[0].alpha, 0.3f);
    EXPECT_FLOAT_EQ(scene->vertices[smoke.first_vertex + 4].position.x, 3.2f);
}

}  // namespace
