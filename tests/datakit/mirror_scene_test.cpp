// The mirror room as the data kit makes it, read back by our own reader
// (and by assimp): it fits the part's arrays with the mirror and the
// figure, it stands where the part's choreography expects it, and the
// camera never leaves it.
#include "animation/spline.h"
#include "datakit/bmp_writer.h"
#include "datakit/characters/characters.h"
#include "datakit/scene3ds/scene_storage.h"
#include "datakit/scenes/mirror_room.h"
#include "datakit/scenes/scenes.h"
#include "scene/scene_loader.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

// The part's arrays.
const SceneCapacity part_capacity = {42, 1872, 3346, 264, 17, 40, 0};

struct MirrorRoom : ::testing::Test {
    static AssetSet* assets;
    static std::map<std::string, const PackedFile*> files;
    TempDir dir;
    std::unique_ptr<SceneStorage> room;

    static void SetUpTestSuite()
    {
        assets = new AssetSet;
        make_characters(assets);
        make_mirror_assets(assets);
        for (const PackedFile& file : assets->packed) files[file.name] = &file;
    }
    void SetUp() override
    {
        ASSERT_TRUE(files.count("mirrorscene.3ds"));
        dir.write("mirrorscene.3ds", files["mirrorscene.3ds"]->bytes);
        room = std::make_unique<SceneStorage>();
        load_into_storage(room.get(), dir.file("mirrorscene.3ds").c_str(), 20.0f, part_capacity, false,
                          MAPS_BY_NAME);
    }
    const Mesh& mesh(const char* name) { return room->meshes[find_mesh(&room->scene, name)]; }
    // Lowest and highest corner of a mesh in the demo's axes.
    void bounds(const Mesh& m, vec3* low, vec3* high)
    {
        *low = *high = room->vertices[m.first_vertex].position;
        for (int i = 0; i < m.vertex_count; ++i) {
            vec3 p = room->vertices[m.first_vertex + i].position;
            low->x = std::min(low->x, p.x), low->y = std::min(low->y, p.y), low->z = std::min(low->z, p.z);
            high->x = std::max(high->x, p.x), high->y = std::max(high->y, p.y), high->z = std::max(high->z, p.z);
        }
    }
};
AssetSet* MirrorRoom::assets = nullptr;
std::map<std::string, const PackedFile*> MirrorRoom::files;

TEST_F(MirrorRoom, FitsThePartWithTheMirrorTheFigureAndTheShards)
{
    MirrorBudget figure;
    ASSERT_TRUE(mdl_counts(files["messiah.mdl"]->bytes, &figure));
    const SceneCounts& n = room->counts;
    EXPECT_LE(n.mesh_count + 2, part_capacity.meshes);
    EXPECT_LE(n.face_count + 800 + figure.model_faces, part_capacity.faces);
    EXPECT_LE(n.vertex_count + 441 + figure.model_vertices, part_capacity.vertices);
    EXPECT_LE(n.vertex_count + 1600, part_capacity.vertices);
}

TEST_F(MirrorRoom, OversizedRoomIsRefusedNamingTheCount)
{
    const MirrorBudget figure = {515, 696};
    struct Case {
        const char* what;
        int meshes, extra_faces, extra_camera_keys;  // meshes: 0 leaves them
        const char* message;
    };
    const Case cases[] = {
        {"meshes", 41, 0, 0, "43 meshes with the mirror and the figure, room for 42"},
        {"faces", 0, 40, 0, "faces with the mirror and the figure, room for 1872"},
        {"camera keys", 0, 0, 3, "camera keys, room for 17"},
    };
    for (const Case& c : cases) {
        Scene3ds scene = build_mirror_room();
        while (static_cast<int>(scene.meshes.size()) < c.meshes) scene.meshes.push_back(scene.meshes[0]);
        for (int i = 0; i < c.extra_faces; ++i) scene.meshes[0].faces.push_back(scene.meshes[0].faces[0]);
        for (int i = 0; i < c.extra_camera_keys; ++i)
            scene.camera_nodes[0].positions.push_back(vector_key(500 + i, {0, 0, 0}));
        std::string error;
        EXPECT_FALSE(mirror_room_fits(scene, figure, &error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.rfind("mirrorscene.3ds: ", 0), 0u) << error;
    }
    std::string error;
    EXPECT_TRUE(mirror_room_fits(build_mirror_room(), figure, &error)) << error;
}

// Where the part puts its things: the figure's feet on the floor, its own
// mirror in the wall's opening, the fountains on the bowls, the sparks
// under the spout.
TEST_F(MirrorRoom, StandsWhereTheChoreographyExpectsIt)
{
    vec3 low, high;
    bounds(mesh("Floor"), &low, &high);
    EXPECT_EQ(low.y, -30.0f);
    EXPECT_EQ(high.y, -30.0f);
    // Nothing of the far wall covers the mirror (x -60..60, y 40..160, z 0).
    const Mesh& wall = mesh("FarWall");
    for (int f = 0; f < wall.face_count; ++f) {
        vec3 c = {0, 0, 0};
        for (int k = 0; k < 3; ++k) {
            vec3 p = room->vertices[wall.first_vertex + wall.faces[f].v[k]].position;
            c.x += p.x / 3, c.y += p.y / 3, c.z += p.z / 3;
        }
        EXPECT_EQ(c.z, 0.0f);
        EXPECT_FALSE(c.x > -60 && c.x < 60 && c.y > 40 && c.y < 160) << "face " << f;
    }
    struct Bowl {
        const char* name;
        float x;
    };
    for (const Bowl& bowl : {Bowl{"PedestalLeft", -113.0f}, Bowl{"PedestalRight", 107.0f}}) {
        bounds(mesh(bowl.name), &low, &high);
        EXPECT_NEAR((low.x + high.x) / 2, bowl.x, 0.5f) << bowl.name;
        EXPECT_NEAR((low.z + high.z) / 2, 0.0f, 0.5f) << bowl.name;
        EXPECT_NEAR(high.y, 121.0f, 2.0f) << bowl.name;  // the fountain rises from 120 to 165
        EXPECT_EQ(low.y, -30.0f) << bowl.name;
    }
    bounds(mesh("Spout"), &low, &high);
    EXPECT_NEAR((low.x + high.x) / 2, -88.0f, 0.5f);
    EXPECT_NEAR((low.z + high.z) / 2, 219.0f, 0.5f);
    EXPECT_GE(low.y, 162.0f);
    EXPECT_LE(low.y, 168.0f);
}

// Over the whole section (40 s) the camera stays inside the room, clear of
// its walls, floor and ceiling.
TEST_F(MirrorRoom, CameraNeverLeavesTheRoom)
{
    EXPECT_LE(room->counts.camera_key_count, 17);
    Camera camera;
    init_camera(&camera);
    for (int step = 0; step <= 400; ++step) {
        float t = static_cast<float>(step) / 10.0f;
        evaluate_camera(&camera, &room->scene, t);
        vec3 p = {camera.position.x, camera.position.y, -camera.position.z};
        EXPECT_GT(p.x, -180.0f) << t;
        EXPECT_LT(p.x, 180.0f) << t;
        EXPECT_GT(p.y, -10.0f) << t;
        EXPECT_LT(p.y, 210.0f) << t;
        EXPECT_GT(p.z, 60.0f) << t;  // in front of the mirror and the pedestals
        EXPECT_LT(p.z, 460.0f) << t;
    }
}

TEST_F(MirrorRoom, IndependentReaderFindsTheSameMeshesAndFaces)
{
    ProcessResult found = run_process("/bin/sh", {"-c", "command -v assimp"});
    if (found.exit_code != 0) GTEST_SKIP() << "assimp is not installed (Debian package assimp-utils)";
    std::string assimp = found.out.substr(0, found.out.find('\n'));
    ProcessResult result = run_process(assimp, {"info", dir.file("mirrorscene.3ds")});
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    auto value = [&](const std::string& label) {
        size_t at = result.out.find(label);
        if (at == std::string::npos) return -1;
        return std::stoi(result.out.substr(at + label.size()));
    };
    EXPECT_EQ(value("Meshes:"), room->counts.mesh_count);
    EXPECT_EQ(value("Faces:"), room->counts.face_count);
}

// Every picture the room and the part name is made, in a size OpenGL 1.1
// takes, and none shows the transparent key colour.
TEST_F(MirrorRoom, EveryPictureIsMadeInAPowerOfTwoSize)
{
    std::vector<std::string> names = {"mirror.bmp", "credits1.bmp", "credits2.bmp", "credits3.bmp",
                                      "credits4.bmp", "credits5.bmp"};
    for (int m = 0; m < scene_material_count; ++m)
        if (scene_materials[m].map_name[0]) names.push_back(scene_materials[m].map_name);
    EXPECT_GE(names.size(), 9u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(files.count(name));
        RgbImage image;
        std::string error;
        ASSERT_TRUE(decode_bmp(files[name]->bytes, &image, &error)) << error;
        EXPECT_EQ(image.width & (image.width - 1), 0);
        EXPECT_EQ(image.height & (image.height - 1), 0);
        for (size_t i = 0; i < image.rgb.size(); i += 3)
            ASSERT_FALSE(image.rgb[i] == 255 && image.rgb[i + 1] == 0 && image.rgb[i + 2] == 255) << i / 3;
    }
}

// Credits are white words on black: grey levels only, bright somewhere,
// and a black rim so that the clamped edges add nothing around the quad.
TEST_F(MirrorRoom, CreditsAreWhiteWordsOnBlack)
{
    for (int number = 1; number <= 5; ++number) {
        SCOPED_TRACE(number);
        RgbImage image;
        std::string error;
        ASSERT_TRUE(decode_bmp(files["credits" + std::to_string(number) + ".bmp"]->bytes, &image, &error));
        int bright = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const unsigned char* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
                ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]);
                bright += p[0] > 200;
                bool rim = x == 0 || y == 0 || x == image.width - 1 || y == image.height - 1;
                if (rim) {
                    ASSERT_EQ(p[0], 0) << x << "," << y;
                }
            }
        EXPECT_GT(bright, 300);
    }
}

}  // namespace
