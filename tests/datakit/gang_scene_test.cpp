// The warp corridor as the demo's reader sees it, with the figure the part
// adds: the names the part looks up, the loose wall panel, and room for the
// warp tube and the figure in the part's arrays.
#include "datakit/build_command.h"
#include "datakit/characters/characters.h"
#include "datakit/scene3ds/scene_storage.h"
#include "datakit/scenes/scenes.h"
#include "parts/gang.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

static int mdl_field(const std::vector<unsigned char>& bytes, size_t at)
{
    return static_cast<int>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                            static_cast<unsigned>(bytes[at + 3]) << 24);
}

TEST(GangScene, HoldsWhatThePartLooksUpWithRoomForTheWarpAndTheFigure)
{
    AssetSet assets;
    make_characters(&assets);
    make_gang_assets(&assets);
    TempDir dir;
    int figure_vertices = 0, figure_faces = 0;
    for (const PackedFile& file : assets.packed) {
        dir.write(file.name, file.bytes);
        if (file.name != "messiah.mdl") continue;
        figure_vertices = mdl_field(file.bytes, 60);  // the header's vertex and triangle counts
        figure_faces = mdl_field(file.bytes, 64);
    }
    ASSERT_GT(figure_vertices, GANG_HAND_VERTEX);
    ChangeDir inside(dir.path);

    SceneStorage storage;
    const SceneCapacity capacity = {GANG_MESHES, GANG_FACES, GANG_VERTICES, GANG_LIGHTS,
                                    GANG_CAMERA_KEYS, GANG_OBJECT_KEYS, 0};
    load_into_storage(&storage, "warppass.3ds", 10.0f, capacity, false);
    const SceneCounts& c = storage.counts;
    EXPECT_LE(c.mesh_count + 2, GANG_MESHES);
    EXPECT_LE(c.vertex_count + GANG_WARP_VERTICES + figure_vertices, GANG_VERTICES);
    EXPECT_LE(c.face_count + GANG_WARP_FACES + figure_faces, GANG_FACES);
    EXPECT_GE(c.light_count, 1) << "the main light's place comes from the file";

    for (const char* name : {"Wand01", "Wand02", "Wand03", "Wand05", "Wand06", "Wand07", "WarpPill1", "WarpPill2",
                             "Cutter", "web"})
        find_mesh(&storage.scene, name);  // fatal when missing
    // The panel's free edge rests where the swing starts (x -119), so it
    // does not jump when it comes loose.
    const Mesh& panel = storage.meshes[find_mesh(&storage.scene, "Wand04")];
    ASSERT_GE(panel.vertex_count, 3);
    const Vertex* v = &storage.vertices[panel.first_vertex];
    EXPECT_NEAR(v[1].position.x, -119.0f, 0.01f);
    EXPECT_NEAR(v[2].position.x, -119.0f, 0.01f);
    EXPECT_NEAR(v[1].position.y, 63.0f, 0.01f);
    EXPECT_NEAR(v[2].position.y, 0.0f, 0.01f);
    EXPECT_TRUE(dir.exists("cutter.bmp"));
    EXPECT_TRUE(dir.exists("warp.bmp"));
}
