// The wobbel's scene as the demo's reader sees it: what the part relies on
// when it morphs the torus and drops the two shapes from the drawn scene.
#include "datakit/build_command.h"
#include "datakit/scene3ds/scene_storage.h"
#include "datakit/scenes/scenes.h"
#include "parts/wobbel.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>


TEST(WobbelScene, TorusShapesComeLastAndMatchTheTorus)
{
    AssetSet assets;
    make_wobbel_assets(&assets);
    TempDir dir;
    for (const PackedFile& file : assets.packed) dir.write(file.name, file.bytes);
    ChangeDir inside(dir.path);

    SceneStorage storage;
    const SceneCapacity capacity = {WOBBEL_MESHES, WOBBEL_FACES, WOBBEL_VERTICES, WOBBEL_LIGHTS,
                                    WOBBEL_CAMERA_KEYS, WOBBEL_OBJECT_KEYS, 0};
    load_into_storage(&storage, "wobbel.3ds", 30.0f, capacity, false);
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
