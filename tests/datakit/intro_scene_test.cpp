// The intro's scene as the data kit makes it, read back by our own reader
// (and by assimp): it fits the part with the figure and the smoke, its
// panels stand where the projection expects them, and its pictures are
// made in sizes OpenGL 1.1 takes.
#include "datakit/bmp_writer.h"
#include "datakit/characters/characters.h"
#include "datakit/scene3ds/scene_storage.h"
#include "datakit/scenes/intro_scene.h"
#include "datakit/scenes/scenes.h"
#include "scene/scene_loader.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace {

// In order: meshes, faces, vertices, lights, camera keys, object keys. The literals in the tests
// below, such as "room for 18", must change with these.
const SceneCapacity part_capacity = {18, 1448, 1803, 1, 6, 16, 0};

// The assets are built once for the suite and only read afterwards, while each test gets its own
// directory and its own freshly loaded hall. The map's pointers lead into assets->packed, so that
// list must stay unchanged and alive while tests run.
struct IntroScene : ::testing::Test {
    static AssetSet* assets;
    static std::map<std::string, const PackedFile*> files;
    TempDir dir;
    std::unique_ptr<SceneStorage> hall;

    static void SetUpTestSuite()
    {
        assets = new AssetSet;
        make_characters(assets);
        make_intro_assets(assets);
        for (const PackedFile& file : assets->packed) files[file.name] = &file;
    }
    void SetUp() override
    {
        // operator[] on a missing name would insert a null pointer, which the next line would
        // dereference; the assertion stops the test first.
        ASSERT_TRUE(files.count("qor.3ds"));
        dir.write("qor.3ds", files["qor.3ds"]->bytes);
        hall = std::make_unique<SceneStorage>();
        load_into_storage(hall.get(), dir.file("qor.3ds").c_str(), 28.0f, part_capacity, false, MAPS_BY_NAME);
    }
    const Mesh& mesh(const char* name) { return hall->meshes[find_mesh(&hall->scene, name)]; }
};
AssetSet* IntroScene::assets = nullptr;
std::map<std::string, const PackedFile*> IntroScene::files;

TEST_F(IntroScene, FitsThePartWithTheFigureAndTheSmoke)
{
    int figure_vertices = 0, figure_faces = 0;
    ASSERT_TRUE(model_counts(files["wolfguy.mdl"]->bytes, &figure_vertices, &figure_faces));
    const SceneCounts& n = hall->counts;
    // The loaded counts cover the hall alone. The figure and the smoke take one mesh each, the
    // figure's vertices and faces come from its model file, and the smoke's share is the fixed 32
    // vertices and 16 faces.
    EXPECT_LE(n.mesh_count + 2, part_capacity.meshes);
    EXPECT_LE(n.vertex_count + figure_vertices + 32, part_capacity.vertices);
    EXPECT_LE(n.face_count + figure_faces + 16, part_capacity.faces);
    EXPECT_EQ(n.light_count, 1);
    EXPECT_EQ(n.camera_key_count, 6);
}

TEST_F(IntroScene, OversizedSceneIsRefusedNamingTheCount)
{
    struct Case {
        int extra_meshes, extra_faces, lights;
        const char* message;
    };
    // Each row spoils one count and leaves the others as built, so the message has to name that
    // count.
    const Case cases[] = {
        {5, 0, 1, "meshes with the figure and the smoke, room for 18"},
        {0, 400, 1, "faces with the figure and the smoke, room for 1448"},
        {0, 0, 2, "2 lights"},
        {0, 0, 0, "0 lights"},
    };
    for (const Case& c : cases) {
        Scene3ds scene = build_intro_scene();
        for (int i = 0; i < c.extra_meshes; ++i) {
            Mesh3ds extra = scene.meshes.back();
            extra.name = "Extra" + std::to_string(i);
            add_mesh(&scene, extra, {0, 0, 0});
        }
        // Repeating an existing face raises the face count without adding vertices or an invalid
        // index.
        for (int i = 0; i < c.extra_faces; ++i) scene.meshes[0].faces.push_back(scene.meshes[0].faces[0]);
        // Two lights means a copy of the first is appended; zero empties the list.
        scene.lights.resize(static_cast<size_t>(c.lights), scene.lights[0]);
        std::string error;
        EXPECT_FALSE(intro_scene_fits(scene, 469, 692, &error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // rfind with position 0 can only match at the very start, so this checks that the message
        // begins with the file name.
        EXPECT_EQ(error.rfind("qor.3ds: ", 0), 0u) << error;
    }
    std::string error;
    // The unspoiled scene passes with the same two figure numbers, which shows that the refusals
    // above come from the additions.
    EXPECT_TRUE(intro_scene_fits(build_intro_scene(), 469, 692, &error)) << error;
}

// The part projects the picture as if the panels spanned x -73 to 95 and y
// 0 to 75, and darkens whatever lies at z -5 or below.
TEST_F(IntroScene, PanelsFaceTheCameraInsideTheProjectedArea)
{
    for (const char* name : {"qor01", "qor02", "qor03", "qor04"}) {
        SCOPED_TRACE(name);
        const Mesh& panel = mesh(name);
        ASSERT_GT(panel.vertex_count, 0);
        int front = 0, back = 0;
        for (int i = 0; i < panel.vertex_count; ++i) {
            const vec3 p = hall->vertices[panel.first_vertex + i].position;
            EXPECT_GE(p.x, -73.0f);
            EXPECT_LE(p.x, 95.0f);
            EXPECT_GE(p.y, 0.0f);
            // The conditional picks which counter to raise. A vertex at exactly z -5 counts as
            // back, in line with the darkening rule above.
            EXPECT_LE(p.y, 75.0f);
            (p.z > -5.0f ? front : back) += 1;
        }
        // A panel needs vertices on both sides of the limit, or it would be darkened entirely or
        // not at all.
        EXPECT_GT(front, 0);
        EXPECT_GT(back, 0);
    }
}

TEST_F(IntroScene, IndependentReaderFindsTheSameMeshesAndFaces)
{
    ProcessResult found = run_process("/bin/sh", {"-c", "command -v assimp"});
    if (found.exit_code != 0) GTEST_SKIP() << "assimp is not installed (Debian package assimp-utils)";
    // The shell's output ends in a newline, which must not become part of the program path.
    const std::string assimp = found.out.substr(0, found.out.find('\n'));
    ProcessResult result = run_process(assimp, {"info", dir.file("qor.3ds")});
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    // Returns the number after the label's first occurrence. stoi skips the padding spaces and
    // stops at the first character that is not a digit; a missing label gives -1, which no real
    // count equals.
    auto value = [&](const std::string& label) {
        const size_t at = result.out.find(label);
        if (at == std::string::npos) return -1;
        return std::stoi(result.out.substr(at + label.size()));
    };
    EXPECT_EQ(value("Meshes:"), hall->counts.mesh_count);
    EXPECT_EQ(value("Faces:"), hall->counts.face_count);
}

TEST_F(IntroScene, EveryPictureIsMadeInAPowerOfTwoSize)
{
    std::vector<std::string> names = {"smoke.bmp"};
    for (int m = 0; m < scene_material_count; ++m)
        if (scene_materials[m].map_name[0]) names.push_back(scene_materials[m].map_name);
    // smoke.bmp is added by hand, and the other four come from materials with a map name. A
    // material without one has an empty name and is passed over.
    EXPECT_EQ(names.size(), 5u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(files.count(name));
        RgbImage image;
        std::string error;
        ASSERT_TRUE(decode_bmp(files[name]->bytes, &image, &error)) << error;
        // A power of two has a single bit set, so clearing the lowest bit leaves nothing: 64 & 63
        // is 0, while 96 & 95 is 64.
        for (int size : {image.width, image.height}) EXPECT_EQ(size & (size - 1), 0) << size;
    }
}

}  // namespace
