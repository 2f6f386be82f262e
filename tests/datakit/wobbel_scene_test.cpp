// The wobbel's scene as the demo's reader sees it: what the part relies on
// when it morphs the torus and drops the two shapes from the drawn scene.
#include "datakit/build_command.h"
#include "datakit/scene3ds/scene_storage.h"
#include "datakit/scenes/scenes.h"
#include "parts/wobbel.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

struct WobbelFile {
    AssetSet assets;
    TempDir dir;
    SceneStorage storage;

    WobbelFile()
    {
        make_wobbel_assets(&assets);
        for (const PackedFile& file : assets.packed) dir.write(file.name, file.bytes);
        ChangeDir inside(dir.path);
        const SceneCapacity capacity = {WOBBEL_MESHES, WOBBEL_FACES, WOBBEL_VERTICES, WOBBEL_LIGHTS,
                                        WOBBEL_CAMERA_KEYS, WOBBEL_OBJECT_KEYS, 0};
        load_into_storage(&storage, "wobbel.3ds", 30.0f, capacity, false);
    }
};

// Farthest and nearest vertex of a mesh from the middle the part turns
// everything about (the file's origin, before the part moves it away).
void reach(const SceneStorage& storage, const Mesh& mesh, float* nearest, float* farthest)
{
    *nearest = 1e9f, *farthest = 0.0f;
    for (int i = 0; i < mesh.vertex_count; ++i) {
        const Vertex& v = storage.vertices[static_cast<size_t>(mesh.first_vertex + i)];
        const float d = std::sqrt(v.position.x * v.position.x + v.position.y * v.position.y +
                                  v.position.z * v.position.z);
        *nearest = std::fmin(*nearest, d), *farthest = std::fmax(*farthest, d);
    }
}

}  // namespace

TEST(WobbelScene, TorusShapesComeLastAndMatchTheTorus)
{
    WobbelFile file;
    ChangeDir inside(file.dir.path);
    SceneStorage& storage = file.storage;
    TempDir& dir = file.dir;
    const int n = storage.counts.mesh_count;
    ASSERT_GE(n, 3);
    const Mesh* meshes = storage.meshes.data();
    EXPECT_STREQ(meshes[n - 2].name, "Torus1");
    EXPECT_STREQ(meshes[n - 1].name, "Torus2");
    Scene drawn = storage.scene;
    drawn.mesh_count = n - 2;
    const Mesh& torus = meshes[find_mesh(&drawn, "Torus")];
    EXPECT_EQ(meshes[n - 2].vertex_count, torus.vertex_count);
    EXPECT_EQ(meshes[n - 1].vertex_count, torus.vertex_count);
    // Every texture a material names is made with the scene.
    for (int m = 0; m < scene_material_count; ++m) {
        if (scene_materials[m].map_name[0] == 0) continue;
        EXPECT_TRUE(dir.exists(scene_materials[m].map_name)) << scene_materials[m].map_name;
    }
}

// The part never clears the picture and turns every mesh about the middle,
// 200 units in front of the eye: the dome must fill the widest view from
// there whichever way it has turned (the eye sits just outside it, so its
// far half spans asin(radius / 200) round the line of sight), and every
// other mesh, turning about the same point, must stay inside it.
TEST(WobbelScene, DomeFillsTheViewAndHoldsEverythingElse)
{
    WobbelFile file;
    const SceneStorage& storage = file.storage;
    const int n = storage.counts.mesh_count;
    int dome = -1;
    for (int m = 0; m < n; ++m)
        if (std::strcmp(storage.meshes[static_cast<size_t>(m)].name, "Dome") == 0) dome = m;
    ASSERT_GE(dome, 0);
    float inner = 0.0f, outer = 0.0f;
    reach(storage, storage.meshes[static_cast<size_t>(dome)], &inner, &outer);
    // The widest view: field of view 95 degrees, 4:3, the scale-only view.
    const double t = 1.0 / std::tan(95.0 / 2.0 * M_PI / 180.0);
    const double corner = std::atan(std::hypot(1.0 / (0.75 * t), 0.75 / t));
    if (inner < 200.0f) {
        EXPECT_GT(std::asin(inner / 200.0), corner + 0.05);
    }
    for (int m = 0; m < n; ++m) {
        if (m == dome) continue;
        float nearest = 0.0f, farthest = 0.0f;
        reach(storage, storage.meshes[static_cast<size_t>(m)], &nearest, &farthest);
        EXPECT_LT(farthest, inner - 5.0f) << storage.meshes[static_cast<size_t>(m)].name;
    }
}
