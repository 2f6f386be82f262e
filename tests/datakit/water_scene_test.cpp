// The water's scene as the data kit writes it: it loads into the water
// part's records, the drop is a sphere of radius 100 around (0, 0, 200),
// the sheet fills the view around z = 300, and both face the viewer the
// way the part's scale-only view draws them.
#include "datakit/scene3ds/shapes.h"
#include "datakit/scenes/water_scene.h"
#include "parts/water.h"
#include "render/faces.h"
#include "support/process.h"
#include "support/scene_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const SceneCapacity water_room = {WATER_MESHES, WATER_FACES, WATER_VERTICES, WATER_LIGHTS,
                                  WATER_CAMERA_KEYS, WATER_OBJECT_KEYS, 0};

struct WaterScene : ::testing::Test {
    TempDir dir;
    std::unique_ptr<SceneStorage> loaded;
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(save_3ds(dir.file("water.3ds"), make_water_scene(), &error)) << error;
        loaded = load_scene_file(dir.file("water.3ds"), 30.0f, water_room);
    }
};

// The part's view: the viewer at the origin looking along +z, scaled only.
vec3 in_view(vec3 p) { return {-p.x / 2000.0f, p.y / 1500.0f, -p.z / 2000.0f}; }

// How many of the mesh's faces the renderer's back-face test keeps.
int faces_kept(const Scene& scene, const Mesh& mesh)
{
    int kept = 0;
    for (int f = 0; f < mesh.face_count; ++f) {
        const int* v = mesh.faces[f].v;
        const Vertex* base = scene.vertices + mesh.first_vertex;
        kept += faces_camera(in_view(base[v[0]].position), in_view(base[v[1]].position), in_view(base[v[2]].position));
    }
    return kept;
}

TEST_F(WaterScene, DropAndSheetSitWhereThePartMovesThem)
{
    EXPECT_EQ(water_scene_problem(make_water_scene()), "");
    const Scene& scene = loaded->scene;
    ASSERT_EQ(scene.mesh_count, 2);
    const Mesh& drop = scene.meshes[0];
    for (int i = 0; i < drop.vertex_count; ++i) {
        const vec3 p = scene.vertices[i].position;
        ASSERT_NEAR(std::hypot(p.x, p.y, p.z - 200.0f), 100.0f, 0.01f) << "drop vertex " << i;
    }
    const Mesh& sheet = scene.meshes[1];
    float low_x = 0, high_x = 0, low_y = 0, high_y = 0;
    for (int i = 0; i < sheet.vertex_count; ++i) {
        const vec3 p = scene.vertices[sheet.first_vertex + i].position;
        ASSERT_NEAR(p.z, 300.0f, 0.01f);
        low_x = std::min(low_x, p.x), high_x = std::max(high_x, p.x);
        low_y = std::min(low_y, p.y), high_y = std::max(high_y, p.y);
    }
    // At the widest field of view (70 degrees) and the nearest swing of the
    // sheet (z = 270) the view reaches about 252 units across and 142 up.
    EXPECT_LT(low_x, -260.0f);
    EXPECT_GT(high_x, 260.0f);
    EXPECT_LT(low_y, -150.0f);
    EXPECT_GT(high_y, 150.0f);
}

// Drawn from the front, the sheet keeps every face and the drop the cap the
// viewer sees (from 200 units, a quarter of a sphere of radius 100); turned
// the wrong way, the view would show the drop's inside and lose the sheet.
TEST_F(WaterScene, FacesTurnTowardTheViewer)
{
    const Scene& scene = loaded->scene;
    EXPECT_EQ(faces_kept(scene, scene.meshes[1]), scene.meshes[1].face_count);
    const Mesh& drop = scene.meshes[0];
    const int kept = faces_kept(scene, drop);
    EXPECT_GT(kept, drop.face_count * 18 / 100);
    EXPECT_LT(kept, drop.face_count * 32 / 100);
    // The face nearest the viewer is among them.
    int nearest = 0;
    float nearest_z = 1e9f;
    for (int f = 0; f < drop.face_count; ++f) {
        float z = 0;
        for (int c : drop.faces[f].v) z += scene.vertices[c].position.z;
        if (z < nearest_z) nearest_z = z, nearest = f;
    }
    const int* v = drop.faces[nearest].v;
    EXPECT_TRUE(faces_camera(in_view(scene.vertices[v[0]].position), in_view(scene.vertices[v[1]].position),
                             in_view(scene.vertices[v[2]].position)));
}

TEST_F(WaterScene, RefusesADropThatDoesNotFit)
{
    Scene3ds scene = make_water_scene();
    scene.meshes[0] = seamless_sphere_mesh("drop", 100, 40, 40);
    EXPECT_EQ(water_scene_problem(scene), "water.3ds needs 3620 faces; its part holds 3528");
    scene = make_water_scene();
    scene.meshes.pop_back();
    scene.nodes.pop_back();
    EXPECT_NE(water_scene_problem(scene).find("the drop and the sheet"), std::string::npos);
}

TEST_F(WaterScene, IndependentReaderFindsOurCounts)
{
    ProcessResult found = run_process("/bin/sh", {"-c", "command -v assimp"});
    if (found.exit_code != 0) GTEST_SKIP() << "assimp is not installed (Debian package assimp-utils)";
    ProcessResult result =
        run_process(found.out.substr(0, found.out.find('\n')), {"info", dir.file("water.3ds"), "-r"});
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("Meshes:             2"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Faces:              " + std::to_string(loaded->counts.face_count)), std::string::npos)
        << result.out;
}

}  // namespace
