// The 3DS writer: what it writes comes back through the demo's reader, its
// shapes are closed and face outward, and it refuses scenes the demo
// cannot load; karvel-data inspect reports a written file.
#include "animation/mesh_ops.h"
#include "animation/quaternion.h"
#include "animation/spline.h"
#include "datakit/archive_writer.h"
#include "datakit/files.h"
#include "datakit/scene3ds/scene3ds.h"
#include "datakit/scene3ds/shapes.h"
#include "support/preload_files.h"
#include "support/process.h"
#include "support/scene_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

struct Writer : ::testing::Test {
    TempDir dir;
    // Saves the scene and loads the file back to play for 20 seconds, with buffers sized from the
    // file's length. A second call in one test writes over scene.3ds.
    std::unique_ptr<SceneStorage> round_trip(const Scene3ds& scene)
    {
        std::string error;
        // EXPECT and not ASSERT, since the ASSERT macros return without a value, which a function
        // with a result cannot do.
        EXPECT_TRUE(save_3ds(dir.file("scene.3ds"), scene, &error)) << error;
        long size = static_cast<long>(dir.read("scene.3ds").size());
        return load_scene_file(dir.file("scene.3ds"), 20.0f, capacity_for_file_size(size));
    }
};

// The key at frame 100 uses this so that spline values stand between its frame and its position in
// the file.
Spline3ds tcb(float tension, float bias)
{
    Spline3ds spline;
    spline.tension = tension;
    spline.bias = bias;
    return spline;
}

// Every chunk the writer knows.
Scene3ds full_scene()
{
    Scene3ds scene;
    // Over the 20 seconds of round_trip, 200 frames make 10 frames a second.
    scene.last_frame = 200;
    scene.ambient[0] = 0.2f;
    Material3ds red = material("Red", 0.8f, 0.2f, 0.1f, "red.bmp");
    red.opacity = 40;
    red.bump_map = "bump.bmp";
    Material3ds glass = material("Glass", 0.0f, 0.5f, 1.0f);
    glass.reflection = 100;
    scene.materials = {red, glass};
    Mesh3ds box = box_mesh("Box", {2, 3, 4});
    paint(&box, "Red");
    // One face in another material makes the reader sort materials out face by face: face 0 is
    // checked as red, face 5 as a mirror.
    box.face_materials[5] = "Glass";
    // add_mesh gives the node its first position key, at frame 0. box_node refers into the scene,
    // so its tracks are filled before the next node is added: a growing list may move its
    // elements.
    ObjectNode3ds& box_node = add_mesh(&scene, box, {0, 0, 5});
    box_node.pivot = {0.5f, 0, 0};
    VectorKey moved = vector_key(100, {1, 2, 3});
    moved.spline = tcb(0.5f, -0.25f);
    box_node.positions.push_back(moved);
    box_node.rotations.push_back(rotation_key(200, {0, 1, 0}, 1.5f));
    box_node.scales.push_back(vector_key(50, {2, 2, 2}));
    add_mesh(&scene, sphere_mesh("Ball", 1.0f, 6, 8), {4, 0, 0});
    add_dummy(&scene).positions.push_back(vector_key(20, {0, 0, 1}));
    add_light(&scene, "Lamp", {1, 2, 3}, 1.0f, 0.5f, 0.25f);
    Light3ds& spot = add_light(&scene, "Spot", {0, 0, 10}, 0.0f, 1.0f, 0.0f);
    spot.spot = true;
    // Two cameras show how the reader joins them: Near gives keys at 0 and 100, and Far's own 0
    // and 100 follow on as 100 and 200. Near's move and roll share frame 100 and make one key.
    CameraNode3ds& near = add_camera(&scene, "Near", {0, -10, 2}, {0, 0, 2}, 50);
    near.positions.push_back(vector_key(100, {0, -5, 2}));
    near.rolls.push_back(float_key(100, 180));
    CameraNode3ds& far = add_camera(&scene, "Far", {0, -40, 20}, {0, 0, 0}, 30);
    far.fovs.push_back(float_key(100, 20));
    return scene;
}

TEST_F(Writer, EveryChunkComesBack)
{
    Scene3ds written = full_scene();
    auto s = round_trip(written);
    ASSERT_EQ(s->scene.mesh_count, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_STREQ(s->meshes[i].name, written.meshes[static_cast<size_t>(i)].name.c_str());
        EXPECT_EQ(s->meshes[i].vertex_count, static_cast<int>(written.meshes[static_cast<size_t>(i)].vertices.size()));
        EXPECT_EQ(s->meshes[i].face_count, static_cast<int>(written.meshes[static_cast<size_t>(i)].faces.size()));
    }
    const Mesh& box = s->meshes[0];
    EXPECT_FLOAT_EQ(s->vertices[2].uv[0], written.meshes[0].uvs[2][0]);
    EXPECT_FLOAT_EQ(s->vertices[2].uv[1], written.meshes[0].uvs[2][1]);

    ASSERT_EQ(scene_material_count, 2);
    EXPECT_STREQ(scene_materials[0].map_name, "bump.bmp");  // the bump map comes after the texture map
    const Face& red = box.faces[0];
    // 0.8 is 204 of 255 and 0.2 is 51 of 255, so these colours lose nothing when kept as bytes.
    EXPECT_NEAR(red.color[0], 204 / 255.0f, 1e-6);
    EXPECT_NEAR(red.color[1], 51 / 255.0f, 1e-6);
    EXPECT_NEAR(red.alpha, 0.4f, 1e-6);
    EXPECT_FALSE(red.mirror);
    EXPECT_TRUE(box.faces[5].mirror);
    EXPECT_NEAR(box.faces[5].color[2], 1.0f, 1e-6);
    EXPECT_EQ(s->meshes[1].faces[0].alpha, 1.0f);  // unpainted

    ASSERT_EQ(box.key_count, 4);  // frames 0, 50, 100, 200
    // The position, rotation and scale tracks come back merged into one run of keys, which starts
    // at first_key in an array shared with the other nodes.
    const ObjectKey* k = &s->keys[box.first_key];
    EXPECT_EQ(k[2].frame, 100.0f);
    EXPECT_FLOAT_EQ(k[2].position.y, 2.0f);  // past the spline values of that key
    EXPECT_FLOAT_EQ(k[3].angle, 1.5f);
    // Frame 200 has a rotation key only; its scale is the one reached at frame 50 and held since.
    EXPECT_FLOAT_EQ(k[3].scale.x, 2.0f);
    EXPECT_FLOAT_EQ(box.pivot.x, 0.5f);
    EXPECT_EQ(s->meshes[1].key_count, -1);  // the ball holds still: its one key was applied
    EXPECT_EQ(s->counts.key_count, 4 + 1 + 4);  // the dummy takes a key per track key

    ASSERT_EQ(s->scene.light_count, 2);
    // The lamp stands at (1, 2, 3) in the scene, and its z of 3 comes back as y. The object key
    // above keeps the file's axes, with y still 2.
    EXPECT_FLOAT_EQ(s->lights[0].position.y, 3.0f);
    EXPECT_FLOAT_EQ(s->lights[0].color[1], 0.5f);
    EXPECT_FLOAT_EQ(s->lights[1].color[0], 0.0f);

    EXPECT_FLOAT_EQ(s->camera.fov, 30.0f);  // the last camera chunk
    ASSERT_EQ(s->scene.camera_key_count, 4);  // 0, 100 | 100, 200
    // Rolls are written in degrees and read in radians: 180 becomes pi.
    EXPECT_FLOAT_EQ(s->scene.camera_keys[1].roll, 3.1415927f);
    EXPECT_FLOAT_EQ(s->scene.camera_keys[3].fov, 20.0f);
    EXPECT_FLOAT_EQ(s->scene.fps, 10.0f);
}

// Signed volume from the faces as loaded, with the normals the engine
// computes: positive when every face looks outward.
float loaded_volume(const SceneStorage& s, int mesh_index)
{
    const Mesh& mesh = s.meshes[static_cast<size_t>(mesh_index)];
    float volume = 0.0f;
    for (int i = 0; i < mesh.face_count; ++i) {
        const int* v = mesh.faces[i].v;
        const vec3& a = s.vertices[static_cast<size_t>(mesh.first_vertex + v[0])].position;
        const vec3& b = s.vertices[static_cast<size_t>(mesh.first_vertex + v[1])].position;
        const vec3& c = s.vertices[static_cast<size_t>(mesh.first_vertex + v[2])].position;
        // The edge to c is taken before the edge to b, so n points to the side from which a, b, c
        // run clockwise. Its length is twice the face's area.
        vec3 e1 = {c.x - a.x, c.y - a.y, c.z - a.z}, e2 = {b.x - a.x, b.y - a.y, b.z - a.z};
        vec3 n = {e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
        // A sixth of the dot product is the signed volume of the tetrahedron between the origin
        // and the face. Over a closed mesh the parts outside the shape cancel, wherever the origin
        // lies.
        volume += (a.x * n.x + a.y * n.y + a.z * n.z) / 6.0f;
    }
    return volume;
}

// Closed: every edge is met once in each direction.
bool closed(const Mesh3ds& mesh)
{
    // Edges are keyed by the positions of their ends and not by vertex numbers, since a mesh may
    // repeat a corner: a box has 24 vertices for its 8 corners. Positions have to match exactly to
    // count as one.
    std::map<std::pair<vec3, vec3>, int, bool (*)(const std::pair<vec3, vec3>&, const std::pair<vec3, vec3>&)>
        edges([](const std::pair<vec3, vec3>& a, const std::pair<vec3, vec3>& b) {
            auto key = [](const std::pair<vec3, vec3>& e) {
                return std::make_tuple(e.first.x, e.first.y, e.first.z, e.second.x, e.second.y, e.second.z);
            };
            return key(a) < key(b);
        });
    for (const Triangle& f : mesh.faces)
        for (auto [from, to] : {std::pair{f.a, f.b}, std::pair{f.b, f.c}, std::pair{f.c, f.a}}) {
            // An edge from p to q adds 1 under (p, q) and takes 1 from (q, p). When the
            // neighbouring face runs from q to p, both entries return to 0, while a border leaves
            // 1 and -1. An edge of no length cancels itself.
            ++edges[{mesh.vertices[static_cast<size_t>(from)], mesh.vertices[static_cast<size_t>(to)]}];
            --edges[{mesh.vertices[static_cast<size_t>(to)], mesh.vertices[static_cast<size_t>(from)]}];
        }
    for (const auto& [edge, count] : edges)
        if (count != 0) return false;
    return true;
}

TEST_F(Writer, ShapesAreClosedAndFaceOutward)
{
    const float pi = 3.14159265f;
    // An L of area 4: a foot of 2 by 1 and an upright of 1 by 2. Extruded by 2 it holds 8, and by
    // 1 it holds 4. The second extrusion gets the points in reverse order and has to face outward
    // all the same.
    std::vector<Point2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    struct Case {
        Mesh3ds mesh;
        float volume;
        // A share of the volume, not an absolute amount. Round shapes need more, as their flat
        // faces cut inside the true surface: 64 sides make the can about 0.16 % too small.
        float tolerance;
    };
    const Case cases[] = {
        {box_mesh("Box", {2, 3, 4}), 24.0f, 1e-4f},
        {cylinder_mesh("Can", 1.0f, 2.0f, 64), 2 * pi, 0.01f},
        {sphere_mesh("Ball", 1.0f, 32, 64), 4.0f / 3.0f * pi, 0.02f},
        {torus_mesh("Ring", 2.0f, 0.5f, 64, 32), 2 * pi * pi * 2.0f * 0.25f, 0.02f},
        {extrusion_mesh("Ell", ell, 2.0f), 8.0f, 1e-4f},
        {extrusion_mesh("Lle", std::vector<Point2>(ell.rbegin(), ell.rend()), 1.0f), 4.0f, 1e-4f},
        {lathe_mesh("Cone", {{0, 0}, {1, 0}, {0, 1}}, 64), pi / 3, 0.01f},
    };
    Scene3ds scene;
    // The meshes go in by order and without nodes, so mesh i of the loaded scene is case i.
    for (const Case& c : cases) scene.meshes.push_back(c.mesh);
    auto s = round_trip(scene);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.mesh.name);
        // The volume says which way the faces look only if the mesh is closed, so both are
        // checked.
        EXPECT_TRUE(closed(c.mesh));
        EXPECT_NEAR(loaded_volume(*s, i), c.volume, c.volume * c.tolerance);
        EXPECT_EQ(c.mesh.uvs.size(), c.mesh.vertices.size());
    }
}

TEST_F(Writer, GridsFaceUp)
{
    Scene3ds scene;
    scene.meshes.push_back(grid_mesh("Floor", 4, 2, 4, 2));
    auto s = round_trip(scene);
    const Mesh& floor = s->meshes[0];
    // 4 by 2 cells have 5 * 3 corners, and two triangles each.
    EXPECT_EQ(floor.vertex_count, 15);
    ASSERT_EQ(floor.face_count, 16);
    // The sign of a normal follows from the order of its face's corners, so z above 0 shows that
    // the winding reaches the engine the right way round.
    compute_normals(&floor, s->vertices.data());
    for (int i = 0; i < floor.vertex_count; ++i) {
        EXPECT_GT(s->vertices[static_cast<size_t>(i)].normal.z, 0.0f);
        EXPECT_EQ(s->vertices[static_cast<size_t>(i)].normal.x, 0.0f);
    }
}

TEST_F(Writer, EditsKeepMeshesConsistent)
{
    Mesh3ds mesh = box_mesh("A", {1, 1, 1});
    Mesh3ds plain = grid_mesh("B", 1, 1, 1, 1);
    // The merged mesh has to be filled up to one uv pair per vertex and one material name per
    // face, though this half brings no uvs and no paint: 24 + 4 vertices, 12 + 2 faces.
    plain.uvs.clear();
    paint(&mesh, "Red");
    merge_mesh(&mesh, plain);
    EXPECT_EQ(mesh.vertices.size(), 28u);
    EXPECT_EQ(mesh.uvs.size(), 28u);
    EXPECT_EQ(mesh.face_materials.size(), 14u);
    EXPECT_EQ(mesh.face_materials[13], "");
    EXPECT_EQ(mesh.faces[13].b, 24 + 3);  // renumbered after the box's vertices
    turn_vertices(&mesh, {0, 0, 1}, 3.14159265f / 2);
    EXPECT_NEAR(mesh.vertices[24].x, 0.5f, 1e-6);  // the grid's corner (-0.5, -0.5) turns to (0.5, -0.5)
    EXPECT_NEAR(mesh.vertices[24].y, -0.5f, 1e-6);
    flip_faces(&mesh);
    // Flipping swaps the second and third corners, which were 1 and 3.
    EXPECT_EQ(mesh.faces[0].b, 3);
    EXPECT_EQ(mesh.faces[0].c, 1);
}

TEST_F(Writer, RefusesScenesTheDemoCannotLoad)
{
    struct Case {
        const char* what;
        void (*spoil)(Scene3ds*);
        const char* error;
    };
    // Each case spoils one thing. Names have to match to the letter, so a node called box does not
    // find the mesh Box. Parents are node indices: with a single node, 0 is the node itself and 1
    // is past the end.
    const Case cases[] = {
        {"face past the vertices", [](Scene3ds* s) { s->meshes[0].faces[0].c = 99; },
         "mesh Box: a face uses vertex 99"},
        {"unknown material", [](Scene3ds* s) { paint(&s->meshes[0], "Gold"); }, "mesh Box: no material Gold"},
        {"node of no mesh", [](Scene3ds* s) { s->nodes[0].name = "box"; }, "node box names no mesh"},
        {"frame past 16 bits", [](Scene3ds* s) { s->nodes[0].positions[0].frame = 70000; },
         "node Box: key frame 70000 out of 0 to 65535"},
        {"long map name", [](Scene3ds* s) { s->materials.push_back(material("M", 1, 1, 1, std::string(40, 'a'))); },
         "material M: map name"},
        {"uvs not per vertex", [](Scene3ds* s) { s->meshes[0].uvs.pop_back(); },
         "mesh Box: uvs must be one pair per vertex"},
        {"its own parent", [](Scene3ds* s) { s->nodes[0].parent = 0; },
         "node Box: its parents name no node or go round"},
        {"parent past the nodes", [](Scene3ds* s) { s->nodes[0].parent = 1; },
         "node Box: its parents name no node or go round"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene3ds scene;
        add_mesh(&scene, box_mesh("Box", {1, 1, 1}), {0, 0, 0});
        c.spoil(&scene);
        std::string error;
        EXPECT_FALSE(save_3ds(dir.file("bad.3ds"), scene, &error));
        EXPECT_EQ(error.find(c.error), 0u) << error;
        // The cases share this name, so a file left behind by an earlier one would show up here
        // too.
        EXPECT_FALSE(dir.exists("bad.3ds"));
    }
}

// The file's keys turn from key to key; the scene's turns come back as
// they were written, a step of more than half a turn about one axis
// included, which the mesh then takes the long way round.
TEST_F(Writer, TurnsComeBackAsWritten)
{
    Scene3ds scene;
    ObjectNode3ds& node = add_mesh(&scene, box_mesh("Box", {1, 1, 1}), {0, 0, 0});
    node.rotations = {rotation_key(0, {0, 0, 1}, 0.5f), rotation_key(10, {0, 0, 2}, 4.5f),
                      rotation_key(20, {1, 0, 0}, 1.0f), rotation_key(30, {0, 1, 1}, -2.0f)};
    auto s = round_trip(scene);
    const Mesh& box = s->meshes[0];
    ASSERT_EQ(box.key_count, 4);
    for (int i = 0; i < 4; ++i) {
        const RotationKey& written = scene.nodes[0].rotations[static_cast<size_t>(i)];
        const ObjectKey& read = s->keys[box.first_key + i];
        // One turn has several axis and angle pairs, such as both negated, so the turns are
        // compared by what they do to x and y; two directions settle a rotation.
        for (vec3 v : {vec3{1, 0, 0}, vec3{0, 1, 0}}) {
            const vec3 a = quaternion_rotate(quaternion_from_axis_angle(written.axis, written.angle), v);
            const vec3 b = quaternion_rotate(quaternion_from_axis_angle(read.axis, read.angle), v);
            EXPECT_NEAR(a.x, b.x, 1e-5f) << i;
            EXPECT_NEAR(a.y, b.y, 1e-5f) << i;
            EXPECT_NEAR(a.z, b.z, 1e-5f) << i;
        }
    }
    // Leaves turns of 0.5 at frame 0 and 4.5 at frame 10 about the same axis. Halfway along the
    // long way is 2.5; the short way would pass about -0.64.
    scene.nodes[0].rotations.resize(2);
    auto two = round_trip(scene);
    std::vector<Vertex> posed = two->vertices;
    animate_mesh(&two->scene, &two->meshes[0], posed.data(), 0.25f, 20.0f);  // frame 5: 2.5 about z
    const vec3 corner = two->vertices[0].position, moved = posed[0].position;
    // The posed vertex is in the engine's axes, where the file's y has become -z, hence the minus.
    // The loaded vertex is still in the file's axes.
    const float turn = std::atan2(-moved.z, moved.x) - std::atan2(corner.y, corner.x);
    // A difference of two atan2 angles may be off by a whole turn, which remainder takes out.
    EXPECT_NEAR(std::remainder(turn - 2.5f, 6.2831853f), 0.0f, 1e-4f);
}

// A node without keys only carries its mesh's pivot: the mesh stays where
// its vertices are, to the bit.
TEST_F(Writer, ANodeWithoutKeysLeavesItsMeshWhereItsVerticesAre)
{
    Scene3ds scene;
    Mesh3ds lump = sphere_mesh("Lump", 17.0f, 5, 7);
    move_vertices(&lump, {23.7f, 354.2f, -61.3f});
    scene.meshes.push_back(lump);
    // Built by hand, because add_mesh would give the node a position key.
    ObjectNode3ds node;
    node.name = "Lump";
    // Taking uneven numbers like these off the vertices and adding them back would round some
    // coordinates, which the exact comparisons below would show.
    node.pivot = {23.71f, 356.03f, -61.29f};
    scene.nodes.push_back(node);
    auto s = round_trip(scene);
    EXPECT_EQ(s->meshes[0].key_count, -1);
    for (size_t i = 0; i < lump.vertices.size(); ++i) {
        EXPECT_EQ(s->vertices[i].position.x, lump.vertices[i].x);
        EXPECT_EQ(s->vertices[i].position.y, lump.vertices[i].y);
        EXPECT_EQ(s->vertices[i].position.z, lump.vertices[i].z);
    }
    EXPECT_EQ(s->meshes[0].pivot.y, 356.03f);
}

TEST_F(Writer, InspectReportsAWrittenScene)
{
    std::string error;
    ASSERT_TRUE(save_3ds(dir.file("scene.3ds"), full_scene(), &error)) << error;
    ProcessResult result = run_process(KARVEL_DATA_BIN, {"inspect", dir.file("scene.3ds"), "20"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    for (const char* line : {": 2 meshes", "meshes: 2", "materials: 2", "lights: 2", "camera keys: 4",
                             "frames: 0 to 200", "fps: 10 for 20 seconds"})
        EXPECT_NE(result.out.find(line), std::string::npos) << line << "\n" << result.out;
    EXPECT_NE(result.out.find("map bump.bmp"), std::string::npos);
    EXPECT_NE(result.out.find("Box"), std::string::npos);
    EXPECT_NE(result.out.find("24 vertices"), std::string::npos);
    EXPECT_NE(result.out.find("4 keys"), std::string::npos);

    ProcessResult missing = run_process(KARVEL_DATA_BIN, {"inspect", dir.file("none.3ds")});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_NE(missing.err.find("Couldn't open"), std::string::npos);
}

// inspect reads what the demo would read: a packed file when there is no
// loose one, from Data in the working directory.
TEST_F(Writer, InspectReadsFromDataWhenTheFileIsNotLoose)
{
    std::vector<unsigned char> scene = write_3ds(full_scene());
    write_preload_models(dir);
    std::vector<unsigned char> model;
    ASSERT_TRUE(read_file(dir.file("messiah.mdl"), &model));
    std::string error;
    // The files are packed under names that no loose file here was given, so inspect has to find
    // them in the archive.
    ASSERT_TRUE(write_archive(dir.file("Data"), {{"packed.3ds", scene}, {"packed.mdl", model}}, &error)) << error;
    ProcessResult packed = run_process(KARVEL_DATA_BIN, {"inspect", "packed.3ds", "20"}, {dir.path, {}, 60});
    EXPECT_EQ(packed.exit_code, 0) << packed.err;
    EXPECT_NE(packed.out.find("packed.3ds: 2 meshes"), std::string::npos) << packed.out;
    ProcessResult mdl = run_process(KARVEL_DATA_BIN, {"inspect", "packed.mdl"}, {dir.path, {}, 60});
    EXPECT_EQ(mdl.exit_code, 0) << mdl.err;
    EXPECT_NE(mdl.out.find("packed.mdl: "), std::string::npos) << mdl.out;
}

// The reader finds nothing in bytes that are no scene; inspect says what
// is wrong instead of reporting an empty scene.
TEST_F(Writer, InspectRefusesFilesThatAreNoScene)
{
    std::vector<unsigned char> scene = write_3ds(full_scene());
    std::string random;
    // A fixed seed gives the same bytes in every run, the first of them D3 and so not the 4D of a
    // scene. The top byte of the state is used because the low bits of such a generator soon
    // repeat.
    unsigned state = 12345;
    for (int i = 0; i < 4096; ++i) random += static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    };
    // The lengths 16 and 6 keep the zero bytes, at which a plain literal would end. The cut file
    // still names its full size in its main chunk, and tiny.3ds names 2 bytes, fewer than the
    // chunk's own header of 6.
    const Case cases[] = {
        {"picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "it starts with 89 50, not 4D 4D"},
        {"random.3ds", random, "it is no 3DS file: it starts with"},
        {"empty.3ds", "", "0 bytes are too few for a chunk"},
        {"cut.3ds", std::string(scene.begin(), scene.begin() + static_cast<long>(scene.size() / 2)),
         "its main chunk says " + std::to_string(scene.size()) + " bytes, the file has " +
             std::to_string(scene.size() / 2)},
        {"tiny.3ds", std::string("\x4d\x4d\x02\0\0\0", 6), "its main chunk says 2 bytes"},
        {"broken.mdl", "IDPO and nothing else", "broken.mdl: "},
    };
    for (const Case& c : cases) {
        dir.write(c.name, c.bytes);
        ProcessResult result = run_process(KARVEL_DATA_BIN, {"inspect", c.name}, {dir.path, {}, 60});
        EXPECT_EQ(result.exit_code, 1) << c.name;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.name << ": " << result.err;
        // The complaint goes to the error output, and no part of a report may come with it.
        EXPECT_EQ(result.out, "") << c.name;
    }
}

}  // namespace
