/*
 * Checks three things the scene code relies on: the defaults that the record initialisers set, the
 * lookup of meshes by name, and the list of lights that light meshes. Initialisers run on memory
 * filled with a nonzero pattern, and their results are compared field by field through a table of
 * doubles. The lookup and light tests build small scenes over local vectors, so those vectors must
 * outlive the scene's pointers into them. No scene file is read here.
 */
#include "platform/message_box.h"
#include "scene/scene.h"
#include "shell/log.h"
#include "shell/settings.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The initialisers set every field, whatever the memory held before.
template <typename Record>
Record initialised(void (*init)(Record*))
{
    // The fill must be nonzero: most defaults are 0, and a field the initialiser skipped would
    // pass unnoticed on zeroed memory. With 0x5a in each byte such an int reads 1515870810.
    Record record;
    std::memset(static_cast<void*>(&record), 0x5a, sizeof record);
    init(&record);
    return record;
}

// One field's value after its initialiser, and its default.
struct Default {
    // Ints, floats and flags all widen to double without loss, so one table type serves each
    // record and the comparison can be exact.
    const char* field;
    double value;
    double expected;
};

// Function arguments convert from int to double implicitly, whereas a braced Default would reject
// an int variable as a narrowing conversion.
Default field(const char* name, double value, double expected) { return {name, value, expected}; }

void expect_defaults(const char* record, const std::vector<Default>& defaults)
{
    // EXPECT rather than ASSERT, so one run reports all the wrong fields of a record, each by its
    // name.
    for (const Default& d : defaults) EXPECT_EQ(d.value, d.expected) << record << "." << d.field;
}

// A fresh camera is driven by its keys in all of position, direction, fov
// and roll (locks 0), draws everything fully opaque and shows no flash.
TEST(SceneRecords, CameraDefaults)
{
    Camera c = initialised(init_camera);
    expect_defaults("Camera", {
        field("fov", c.fov, 90), field("zmax", c.zmax, 1000000), field("fade", c.fade, 1),
        field("locks", c.locks, 0), field("flash", c.flash, 0), field("roll", c.roll, 0),
        field("position.x", c.position.x, 0), field("direction.z", c.direction.z, 0),
    });
}

TEST(SceneRecords, LightFaceMeshSceneAndKeyDefaults)
{
    Light l = initialised(init_light);
    expect_defaults("Light", {
        field("intensity", l.intensity, 1), field("range_full", l.range_full, 100000),
        field("range_end", l.range_end, 1000000), field("flare_strength", l.flare_strength, 1),
        field("glow_size", l.glow_size, 1), field("color[0]", l.color[0], 1), field("color[2]", l.color[2], 1),
        field("lights_meshes", l.lights_meshes, 0), field("glare", l.glare, 0),
        field("flare_texture", l.flare_texture, 0), field("is_spot", l.is_spot, 0),
        field("hotspot", l.hotspot, 45), field("falloff", l.falloff, 90),
        field("position.y", l.position.y, 0), field("spot_direction.x", l.spot_direction.x, 0),
    });
    Face f = initialised(init_face);
    expect_defaults("Face", {
        field("v[2]", f.v[2], 0), field("flags", f.flags, 0), field("lit", f.lit, 1),
        field("texture", f.texture, -1), field("overlay", f.overlay, 0),
        field("overlay_texture", f.overlay_texture, -1), field("alpha", f.alpha, 1),
        field("color[1]", f.color[1], 1), field("mirror", f.mirror, 0), field("two_sided", f.two_sided, 0),
    });
    Mesh m = initialised(init_mesh);
    expect_defaults("Mesh", {
        field("name[0]", m.name[0], 0), field("first_key", m.first_key, -1), field("key_count", m.key_count, -1),
        field("path_key_count", m.path_key_count, -1), field("lit", m.lit, 0), field("ambient", m.ambient, 0),
        field("vertex_count", m.vertex_count, 0), field("pivot.x", m.pivot.x, 0),
    });
    // Pointers do not convert to double, so they are checked outside the table.
    EXPECT_EQ(m.faces, nullptr);
    EXPECT_EQ(m.path_keys, nullptr);
    Scene s = initialised(init_scene);
    // The fog colour is expected as 0.3f, not 0.3: the float widens to about 0.300000012, and the
    // comparison is exact.
    expect_defaults("Scene", {
        field("mesh_count", s.mesh_count, 0), field("light_count", s.light_count, 0),
        field("camera_key_count", s.camera_key_count, 0), field("face_flags", s.face_flags, 0),
        field("background_texture", s.background_texture, -1), field("fog_color[0]", s.fog_color[0], 0.3f),
        field("fog_color[3]", s.fog_color[3], 0), field("fog_density", s.fog_density, 10),
        field("trail", s.trail, 0), field("fps", s.fps, 0), field("shake", s.shake, 0),
    });
    EXPECT_EQ(s.meshes, nullptr);
    EXPECT_EQ(s.light_list, nullptr);
    ObjectKey k = initialised(init_object_key);
    expect_defaults("ObjectKey", {
        field("scale.x", k.scale.x, 1), field("scale.z", k.scale.z, 1), field("angle", k.angle, 0),
        field("frame", k.frame, 0), field("axis.y", k.axis.y, 0),
    });
    CameraKey ck = initialised(init_camera_key);
    expect_defaults("CameraKey", {
        field("fov", ck.fov, 90), field("roll", ck.roll, 0), field("target.x", ck.target.x, 0),
    });
}

// A scene of named meshes in the caller's array.
struct NamedMeshes {
    // The scene points into this vector's buffer, so adding meshes later could leave it dangling,
    // and a copy of the struct would still point at the original's meshes.
    std::vector<Mesh> meshes;
    Scene scene;

    explicit NamedMeshes(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            Mesh mesh;
            init_mesh(&mesh);
            // The names used here are shorter than the buffer, so strncpy fills the rest with
            // zeros and the name is terminated.
            std::strncpy(mesh.name, name, sizeof mesh.name - 1);
            meshes.push_back(mesh);
        }
        init_scene(&scene);
        // Taken only after the last push_back, since growing the vector may move its storage.
        scene.meshes = meshes.data();
        scene.mesh_count = static_cast<int>(meshes.size());
    }
};

TEST(FindMesh, FirstMatchIgnoringCase)
{
    NamedMeshes named({"Floor", "Torus01", "Torus", "Sofa", "torus", "Lamp"});
    struct Case {
        const char* name;
        int index;
    };
    // "Torus" must pass over the longer "Torus01" before it, so a shared prefix is no match.
    // "torus" gives 2 although index 4 has that exact spelling: the first match wins, not the
    // closest.
    const Case cases[] = {{"Torus", 2}, {"TORUS", 2}, {"torus", 2}, {"TORUS01", 1}, {"floor", 0}, {"Lamp", 5}};
    for (const Case& c : cases) EXPECT_EQ(find_mesh(&named.scene, c.name), c.index) << c.name;
}

// Only meshes within mesh_count count; a missing one ends the program with
// a message naming it, after a statistics run logged every mesh name.
TEST(FindMesh, MissingNameIsFatalAndLogsTheNames)
{
    // EXPECT_EXIT matches its pattern against the child's stderr, so the error text has to arrive
    // there and not in a message box.
    platform_console_boxes(true);
    TempDir dir;
    NamedMeshes named({"Floor", "Torus", "Spare"});
    // "Spare" stays in the array at index 2 but now lies outside the count, so a search running
    // over the whole array would find it.
    named.scene.mesh_count = 2;
    // The block runs in a child process: its change of directory and of settings does not reach
    // this one, while the log file it writes stays on disk to be read below.
    EXPECT_EXIT(
        {
            ChangeDir cd(dir.path);
            settings.statistics = true;
            find_mesh(&named.scene, "Spare");
        },
        ::testing::ExitedWithCode(1), "Error: The scene has no mesh named \"Spare\" \\(it has 2 meshes\\)");
    EXPECT_EQ(dir.read(LOG_FILE_NAME), "mesh not found, dumping...\nFloor\nTorus\n");
}

TEST(BuildLightList, CountThenIndicesOfLightsThatLightMeshes)
{
    struct Case {
        std::vector<int> lights_meshes;  // the flag of each light
        int light_count;
        std::vector<int> list;
    };
    // The first entry of a list is the count and the rest are indices into the lights: flags 0, 1,
    // 0, 1, 1 give 3 followed by 1, 3, 4.
    const Case cases[] = {
        {{}, 0, {0}},
        {{0, 0, 0}, 3, {0}},
        {{0, 1, 0, 1, 1}, 5, {3, 1, 3, 4}},
        {{1, 0, 1, 1}, 3, {2, 0, 2}},  // lights beyond light_count are not looked at
        {{7}, 1, {1, 0}},              // any nonzero flag is on
    };
    for (const Case& c : cases) {
        std::vector<Light> lights(c.lights_meshes.size());
        for (size_t i = 0; i < lights.size(); ++i) {
            init_light(&lights[i]);
            lights[i].lights_meshes = static_cast<flag>(c.lights_meshes[i]);
        }
        Scene scene;
        init_scene(&scene);
        scene.lights = lights.data();
        scene.light_count = c.light_count;
        build_light_list(&scene);
        // A list is allocated even when no light qualifies; it then holds just the count 0, so
        // readers need no null check after building.
        ASSERT_NE(scene.light_list, nullptr);
        // Copies the count as well as the indices, hence the + 1: a list starting with 3 has four
        // entries.
        std::vector<int> list(scene.light_list, scene.light_list + scene.light_list[0] + 1);
        EXPECT_EQ(list, c.list);
        free_light_list(&scene);
        EXPECT_EQ(scene.light_list, nullptr);
    }
}

}  // namespace
