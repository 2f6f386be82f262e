// The 3DS reader: meshes, materials, lights, the camera, capacities and
// damaged files.
#include "archive/archive.h"
#include "datakit/archive_writer.h"
#include "support/bmp_fixture.h"
#include "support/gl_context.h"
#include "support/scene_files.h"
#include "support/temp_dir.h"
#include "textures/texture.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh directory, and each write replaces the same test.3ds, which is why the
// expected error messages below carry that name.
struct SceneReader : ::testing::Test {
    TempDir dir;
    std::string write(const Bytes& bytes)
    {
        dir.write("test.3ds", bytes);
        return dir.file("test.3ds");
    }
    // Every array has ample room unless a test passes its own capacity, so a load fails for the
    // reason under test and not for lack of space.
    std::unique_ptr<SceneStorage> load(const Bytes& bytes, SceneCapacity capacity = roomy_capacity())
    {
        return load_scene_file(write(bytes), 20.0f, capacity);
    }
};

// The name chunk comes first and the extra chunks follow inside the same material, in the order
// given.
Bytes material_chunk(const std::string& name, std::initializer_list<Bytes> extra)
{
    return chunk(CHUNK_MATERIAL, {chunk(CHUNK_MATERIAL_NAME, {text(name)}), cat(extra)});
}

// The colour is not stored directly in the diffuse chunk but in a byte-colour chunk nested within
// it. The casts are needed because braces refuse to narrow an int to a byte.
Bytes diffuse_bytes(int r, int g, int b)
{
    return chunk(CHUNK_DIFFUSE_COLOR, {chunk(CHUNK_RGB_BYTE, {Bytes{static_cast<unsigned char>(r),
                                                                  static_cast<unsigned char>(g),
                                                                  static_cast<unsigned char>(b)}})});
}

Bytes percent(uint16_t id, int value) { return chunk(id, {chunk(CHUNK_PERCENT, {u16({value})})}); }

// After the name come a face count of 1 and the face index 0, so the material goes to the first
// face only, which is the one face a test triangle has.
Bytes face_material(const std::string& name) { return chunk(CHUNK_FACE_MATERIAL, {text(name), u16({1, 0})}); }

TEST_F(SceneReader, MeshesTakeConsecutiveRangesAndTurnTheFaceOver)
{
    auto s = load(scene_file({triangle_object("First"), triangle_object("Second")}));
    ASSERT_EQ(s->scene.mesh_count, 2);
    EXPECT_EQ(s->scene.vertex_count, 6);
    EXPECT_EQ(s->counts.face_count, 2);
    const Mesh& second = s->meshes[1];
    EXPECT_STREQ(second.name, "Second");
    // The first triangle took vertices 0 to 2, so the second starts at 3; its face likewise
    // follows at index 1 of the shared array.
    EXPECT_EQ(second.first_vertex, 3);
    EXPECT_EQ(second.faces, &s->faces[1]);
    EXPECT_EQ(second.key_count, -1);
    EXPECT_EQ(second.first_key, -1);
    // The file's corners 0, 1, 2 arrive as 0, 2, 1: swapping the last two reverses the winding.
    const Face& face = s->faces[0];
    EXPECT_EQ(face.v[0], 0);
    EXPECT_EQ(face.v[1], 2);
    EXPECT_EQ(face.v[2], 1);
    EXPECT_FLOAT_EQ(s->vertices[4].position.x, 1.0f);
    // Loading leaves the light list unbuilt, and without room for path keys their count stays at
    // -1 rather than 0.
    EXPECT_EQ(s->scene.light_list, nullptr);
    EXPECT_EQ(s->counts.path_key_count, -1);
}

// A packed entry lies between other entries: the walk must keep to it.
TEST_F(SceneReader, LoadsFromTheArchiveLikeFromDisk)
{
    Bytes file = scene_file({triangle_object("Packed")});
    std::string error;
    // The entry has neighbours on both sides, and the one behind it is the same scene again, so a
    // reader running past the entry's end could pick up a second mesh.
    ASSERT_TRUE(write_archive(dir.file("Data"), {{"a.bin", Bytes(40, 0x4D)}, {"Scene.3ds", file}, {"z.bin", file}},
                              &error))
        << error;
    ChangeDir cd(dir.path);
    data_mount("Data");
    // The case differs from the stored "Scene.3ds", so this also checks that archive names ignore
    // case. No such file lies loose on disk.
    auto s = load_scene_file("scene.3DS");
    // Unmounted before the assertions, because a failing ASSERT returns at once and would leave
    // the archive mounted for later tests.
    data_unmount();
    ASSERT_EQ(s->scene.mesh_count, 1);
    EXPECT_STREQ(s->meshes[0].name, "Packed");
    EXPECT_EQ(s->scene.vertex_count, 3);
}

TEST_F(SceneReader, MaterialValuesReachTheirFaces)
{
    struct Case {
        std::initializer_list<Bytes> material;
        float alpha;
        bool mirror;
        float color[3];
    };
    // Bytes scale by 1/255, so 128 becomes 0.50196. The opacity chunk counts how much shows
    // through: 30 percent gives alpha 1 - 0.3 = 0.7. Only a reflection of 100 makes a mirror, 99
    // does not. A material without a diffuse colour turns its faces black, not the white of a
    // fresh face.
    const Case cases[] = {
        {{diffuse_bytes(255, 128, 0)}, 1.0f, false, {1.0f, 0.50196f, 0.0f}},
        {{percent(CHUNK_OPACITY, 30)}, 0.7f, false, {0, 0, 0}},
        {{percent(CHUNK_REFLECTION, 100)}, 1.0f, true, {0, 0, 0}},
        {{percent(CHUNK_REFLECTION, 99)}, 1.0f, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << " mirror " << c.mirror);
        auto s = load(scene_file({material_chunk("Paint", c.material), triangle_object("T", {}, {face_material("paint")})}));
        const Face& face = s->faces[0];
        EXPECT_NEAR(face.alpha, c.alpha, 1e-6);
        EXPECT_EQ(face.mirror != 0, c.mirror);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(face.color[k], c.color[k], 1e-5);
        // None of these materials names a map, so the face must keep the "no texture" value.
        EXPECT_EQ(face.texture, -1);
    }
}

TEST_F(SceneReader, MaterialNamesIgnoreCaseAndTheLaterOneWins)
{
    auto s = load(scene_file({material_chunk("Stone", {diffuse_bytes(255, 0, 0)}),
                              material_chunk("STONE", {diffuse_bytes(0, 255, 0)}),
                              triangle_object("T", {}, {face_material("stone")})}));
    EXPECT_FLOAT_EQ(s->faces[0].color[0], 0.0f);
    EXPECT_FLOAT_EQ(s->faces[0].color[1], 1.0f);
    // A face naming an undefined material ends the program instead of keeping default values; the
    // message gives mesh and material as the file spells them.
    EXPECT_EXIT(load(scene_file({material_chunk("Stone", {}), triangle_object("T", {}, {face_material("Marble")})})),
                ::testing::ExitedWithCode(1),
                "the mesh \"T\" uses the material \"Marble\", which the file does not define");
}

TEST_F(SceneReader, MapFileNamesAreKeptAndABumpMapComesLast)
{
    Bytes map = chunk(CHUNK_TEXTURE_MAP, {chunk(CHUNK_MAP_FILENAME, {text("Wall.BMP")})});
    Bytes bump = chunk(CHUNK_BUMP_MAP, {chunk(CHUNK_MAP_FILENAME, {text("bumps.bmp")})});
    // The returned storage can be dropped at once, since the materials are read from globals that
    // outlast it.
    load(scene_file({material_chunk("Plain", {map}), material_chunk("Both", {map, bump})}));
    ASSERT_EQ(scene_material_count, 2);
    EXPECT_STREQ(scene_materials[0].map_name, "Wall.BMP");
    // The material has both maps but room for one name, so the bump map, read after the texture
    // map, replaces it.
    EXPECT_STREQ(scene_materials[1].map_name, "bumps.bmp");
    // Maps are only noted by name in this mode, so no texture is created and no GL context is
    // needed.
    EXPECT_EQ(scene_materials[1].texture, -1);
}

// The demo's own road: the map is loaded (once) as a texture, and its id
// reaches the faces of the material.
TEST_F(SceneReader, MapsBecomeTexturesOfTheirFaces)
{
    REQUIRE_GL(64, 64);
    BmpFixture bmp;
    bmp.width = bmp.height = 2;
    bmp.pixels.assign(12, 200);
    dir.write("wall.bmp", encode_bmp_fixture(bmp));
    ChangeDir cd(dir.path);
    auto map = [](const char* name) { return chunk(CHUNK_TEXTURE_MAP, {chunk(CHUNK_MAP_FILENAME, {text(name)})}); };
    // Both materials mean the one file on disk, in two spellings, so they must end up sharing a
    // texture.
    write(scene_file({material_chunk("Wall", {map("Wall.BMP")}), material_chunk("Tile", {map("wall.bmp")}),
                      triangle_object("T", {}, {face_material("Wall")})}));
    std::vector<Mesh> meshes(1);
    std::vector<Face> faces(1);
    std::vector<Vertex> vertices(3);
    Scene scene;
    Camera camera;
    init_camera(&camera);
    // Switches to real texture loading for this call. It is set back right after the load, before
    // any check, because the other tests count on names only.
    scene_maps_by_name_only = false;
    // The capacities match the vectors exactly: one mesh, one face, three vertices. The zeros
    // stand beside null arrays, which is fine as the scene has no lights or keys.
    load_scene("test.3ds", &scene, meshes.data(), faces.data(), vertices.data(), nullptr, &camera, nullptr,
                      nullptr, nullptr, 20.0f, {1, 1, 3, 0, 0, 0, 0});
    scene_maps_by_name_only = true;
    EXPECT_GE(faces[0].texture, 0);
    EXPECT_EQ(scene_materials[1].texture, faces[0].texture);
    EXPECT_EQ(textures[faces[0].texture].width, 2);
}

TEST_F(SceneReader, LightsTurnToYUpAndStayWhiteWithoutAColour)
{
    // A colour outside any light, placed ahead of the lamp: the lamp must still come out white and
    // not take this 0.1 grey.
    Bytes ambient = chunk(CHUNK_AMBIENT_COLOR, {chunk(CHUNK_RGB_FLOAT, {f32({0.1f, 0.1f, 0.1f})})});
    Bytes white = chunk(CHUNK_OBJECT_BLOCK, {text("Lamp"), chunk(CHUNK_LIGHT, {f32({1, 2, 3})})});
    Bytes spot = chunk(CHUNK_OBJECT_BLOCK,
                       {text("Spot"), chunk(CHUNK_LIGHT, {f32({0, 0, 0}), chunk(CHUNK_RGB_BYTE, {Bytes{0, 255, 0}}),
                                                          chunk(CHUNK_SPOTLIGHT, {f32({0, 0, -1, 20, 40})})})});
    auto s = load(scene_file({ambient, white, spot}));
    ASSERT_EQ(s->scene.light_count, 2);
    const Light& lamp = s->lights[0];
    // File (x, y, z) becomes (x, z, -y), so (1, 2, 3) lands on (1, 3, -2).
    EXPECT_FLOAT_EQ(lamp.position.x, 1.0f);
    EXPECT_FLOAT_EQ(lamp.position.y, 3.0f);
    EXPECT_FLOAT_EQ(lamp.position.z, -2.0f);
    EXPECT_FLOAT_EQ(lamp.color[0], 1.0f);
    EXPECT_FLOAT_EQ(lamp.color[2], 1.0f);
    EXPECT_FLOAT_EQ(s->lights[1].color[0], 0.0f);
    EXPECT_FLOAT_EQ(s->lights[1].color[1], 1.0f);
    // The spotlight chunk does not change the light: it stays a plain one with the default hotspot
    // of 45, although the file says 20.
    EXPECT_FALSE(s->lights[1].is_spot);
    EXPECT_FLOAT_EQ(s->lights[1].hotspot, 45.0f);
}

// The lens is a focal length: 2400 / 30 mm sees 80 degrees; the bank angle
// of 15 degrees is the roll.
TEST_F(SceneReader, TheLastCameraWins)
{
    // The eight floats are position, target, bank angle in degrees and lens. Position and target
    // differ in each axis, so a mixed-up component would show.
    auto camera = [](float x, float lens) {
        return chunk(CHUNK_OBJECT_BLOCK, {text("Cam"), chunk(CHUNK_CAMERA, {f32({x, 2, 3, 4, 6, 8, 15, lens})})});
    };
    // The cameras differ in x and in lens, so the values below can only come from the second.
    auto s = load(scene_file({camera(0, 45), camera(1, 30)}));
    EXPECT_FLOAT_EQ(s->camera.position.x, 1.0f);
    // The direction is target minus position, neither normalised nor turned Y-up: (4, 6, 8) - (1,
    // 2, 3) = (3, 4, 5).
    EXPECT_FLOAT_EQ(s->camera.direction.x, 3.0f);
    EXPECT_FLOAT_EQ(s->camera.direction.y, 4.0f);
    EXPECT_FLOAT_EQ(s->camera.direction.z, 5.0f);
    EXPECT_FLOAT_EQ(s->camera.fov, 80.0f);
    EXPECT_FLOAT_EQ(s->camera.roll, 0.2617994f);
    EXPECT_EQ(s->scene.camera, &s->camera);
    // A lens of 0 would divide by zero in 2400 / lens, so it gives a field of view of 45 instead.
    EXPECT_FLOAT_EQ(load(scene_file({camera(0, 0)}))->camera.fov, 45.0f);  // no lens
}

// The triangle's corners (1, 0, 0) and (0, 1, 0) in the mesh's own frame.
TEST_F(SceneReader, PositionsGoIntoTheMeshFrame)
{
    struct Case {
        const char* what;
        Bytes matrix;
        vec3 corner_x, corner_y;
    };
    // A matrix holds three axes and then the origin, and its inverse is applied to the file's
    // positions. "Moved" takes (1, 2, 3) off the corner (1, 0, 0), leaving (0, -2, -3); an axis of
    // length 2 halves x to 0.5. In "singular" the second axis is twice the first, so there is no
    // inverse and the positions stay as stored, with the origin of 5, 5, 5 ignored too.
    const Case cases[] = {
        {"no matrix", {}, {1, 0, 0}, {0, 1, 0}},
        {"moved", chunk(CHUNK_MATRIX, {f32({1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3})}), {0, -2, -3}, {-1, -1, -3}},
        {"turned a quarter about z", chunk(CHUNK_MATRIX, {f32({0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0})}), {0, -1, 0},
         {1, 0, 0}},
        {"scaled", chunk(CHUNK_MATRIX, {f32({2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0})}), {0.5f, 0, 0}, {0, 0.25f, 0}},
        {"singular", chunk(CHUNK_MATRIX, {f32({1, 0, 0, 2, 0, 0, 0, 0, 1, 5, 5, 5})}), {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = load(scene_file({triangle_object("T", {c.matrix})}));
        // Vertices 1 and 2 are the corners off the origin. With no keyframer node in the file they
        // are not turned Y-up, so the expected values keep the file's axes.
        for (auto [vertex, expected] : {std::pair{1, c.corner_x}, std::pair{2, c.corner_y}}) {
            const vec3& p = s->vertices[vertex].position;
            EXPECT_NEAR(p.x, expected.x, 1e-6);
            EXPECT_NEAR(p.y, expected.y, 1e-6);
            EXPECT_NEAR(p.z, expected.z, 1e-6);
        }
    }
}

// Names are cut to their buffers, and still find each other.
TEST_F(SceneReader, LongNamesAreCut)
{
    std::string name(100, 'm');
    std::string long_material = std::string(70, 'a') + "b";
    // The material's definition and the face's reference are both longer than the buffer. Both
    // have to be cut at the same length, 63 characters, or the lookup would fail and end the
    // program.
    auto s = load(scene_file({material_chunk(long_material, {diffuse_bytes(0, 0, 255)}),
                              triangle_object(name + std::string(100, 'x'), {}, {face_material(long_material)})}));
    EXPECT_EQ(std::string(s->meshes[0].name), std::string(63, 'm'));
    EXPECT_EQ(std::string(scene_materials[0].name), std::string(63, 'a'));
    EXPECT_FLOAT_EQ(s->faces[0].color[2], 1.0f);
}

TEST_F(SceneReader, AFileThatDoesNotFitTheArraysIsRefusedByName)
{
    struct Case {
        // A pointer to member lets each case shrink one capacity while the others stay roomy, so
        // only the array under test can overflow.
        int SceneCapacity::*field;
        int room;
        const char* message;
    };
    const Case cases[] = {
        {&SceneCapacity::meshes, 1, "test.3ds holds more meshes than the 1 allocated"},
        {&SceneCapacity::vertices, 5, "test.3ds holds more vertices than the 5 allocated"},
        {&SceneCapacity::faces, 1, "test.3ds holds more faces than the 1 allocated"},
        {&SceneCapacity::lights, 0, "test.3ds holds more lights than the 0 allocated"},
    };
    Bytes lamp = chunk(CHUNK_OBJECT_BLOCK, {text("Lamp"), chunk(CHUNK_LIGHT, {f32({1, 2, 3})})});
    // Two meshes, six vertices, two faces and one light: each case above allows exactly one fewer
    // than that.
    Bytes file = scene_file({triangle_object("A"), triangle_object("B"), lamp});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SceneCapacity capacity = roomy_capacity();
        capacity.*c.field = c.room;
        EXPECT_EXIT(load(file, capacity), ::testing::ExitedWithCode(1), c.message);
    }
}

TEST_F(SceneReader, FailuresNameTheirCause)
{
    std::vector<Bytes> materials;
    for (int i = 0; i < 101; ++i) materials.push_back(material_chunk("M" + std::to_string(i), {}));
    Bytes many = chunk(CHUNK_MAIN, {chunk(CHUNK_OBJECT_MESH, {})});
    // The further chunks are appended behind the finished Main chunk, outside its stated length,
    // so the materials are reached only because the reader goes on to what follows Main.
    for (const Bytes& m : materials) many = cat({many, chunk(CHUNK_OBJECT_MESH, {m})});
    EXPECT_EXIT(load(many), ::testing::ExitedWithCode(1), "Too many materials in this scene");
    // One vertex, and a face with corners 0, 1, 0: index 1 is the first one out of range, so an
    // off-by-one in the check would let it through.
    Bytes stray_face = chunk(CHUNK_OBJECT_BLOCK,
                             {text("Bad"), chunk(CHUNK_TRI_MESH, {chunk(CHUNK_VERTEX_LIST, {u16({1}), f32({0, 0, 0})}),
                                                                  chunk(CHUNK_FACE_LIST, {u16({1, 0, 1, 0, 0})})})});
    EXPECT_EXIT(load(scene_file({stray_face})), ::testing::ExitedWithCode(1),
                "test.3ds is damaged: face 0 of mesh Bad uses vertex 1 of 1");
    EXPECT_EXIT(load_scene_file("nothing.3ds"), ::testing::ExitedWithCode(1), "Couldn't open nothing.3ds!");
}

// Damaged files load as far as their data goes.
TEST_F(SceneReader, DamagedFilesLoadWhatTheyHold)
{
    Bytes two = scene_file({triangle_object("A"), triangle_object("B")});
    // The second face list takes 16 bytes: a 6-byte chunk header, the count and four 16-bit
    // values. The other 4 bytes cut are the last float of the third vertex, so that vertex is
    // dropped whole and two remain.
    auto cut = load(Bytes(two.begin(), two.end() - 20));  // the last faces and part of a vertex
    ASSERT_EQ(cut->scene.mesh_count, 2);
    EXPECT_EQ(cut->meshes[1].vertex_count, 2);
    EXPECT_EQ(cut->meshes[1].face_count, 0);

    Bytes too_long = two;
    // Bytes 2 to 5 are Main's length, right after its 16-bit id. The reader has to limit it to the
    // end of the data.
    too_long[2] = too_long[3] = too_long[4] = too_long[5] = 0xFF;  // Main runs past the end
    EXPECT_EQ(load(too_long)->scene.mesh_count, 2);

    // A length of 0 is less than the chunk's own header and would never move the walk forward.
    // Reading stops there, so "A" is kept and "B" is not reached.
    Bytes empty_chunk = scene_file({triangle_object("A"), u16({0x4000}), u32({0}), triangle_object("B")});
    EXPECT_EQ(load(empty_chunk)->scene.mesh_count, 1);

    // A vertex count past the chunk's data: the list ends with the chunk,
    // and the faces after it are still read.
    Bytes vertices = chunk(CHUNK_VERTEX_LIST, {u16({500}), f32({0, 0, 0, 1, 0, 0, 0, 1, 0})});
    Bytes faces = chunk(CHUNK_FACE_LIST, {u16({1, 0, 1, 2, 0})});
    auto s = load(scene_file({chunk(CHUNK_OBJECT_BLOCK, {text("C"), chunk(CHUNK_TRI_MESH, {vertices, faces})})}));
    // The 36 bytes of floats hold three vertices of 12 bytes, whatever the claimed 500. The stored
    // count must be the 3 really read, since faces are checked against it.
    EXPECT_EQ(s->meshes[0].vertex_count, 3);
    EXPECT_EQ(s->meshes[0].face_count, 1);
}

}  // namespace
