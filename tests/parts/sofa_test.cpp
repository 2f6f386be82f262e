#include "parts/sofa.h"

#include "datakit/scene3ds/scene3ds.h"
#include "models/model.h"
#include "scene/scene.h"
#include "shell/frame.h"
#include "support/mdl_files.h"
#include "support/part_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The demo's axes (y up) to the file's.
vec3 to_file(vec3 p) { return {p.x, -p.z, p.y}; }

Mesh3ds mesh_of(const std::string& name, std::vector<vec3> demo_points, std::vector<Triangle> faces)
{
    Mesh3ds mesh;
    mesh.name = name;
    for (vec3 p : demo_points) mesh.vertices.push_back(to_file(p));
    mesh.faces = std::move(faces);
    return mesh;
}

// A lamp hanging 100 below the hook, its first vertex at the bottom.
Mesh3ds lamp(const std::string& name, float x_offset, int extra_vertices = 0)
{
    std::vector<vec3> points = {{-96 + x_offset, 200, -235}, {-86 + x_offset, 220, -235}, {-96 + x_offset, 220, -225}};
    for (int i = 0; i < extra_vertices; ++i) points.push_back({-96, 250, -235});
    return mesh_of(name, points, {{0, 1, 2}});
}

// The room reduced to what the part reads: the moon, the picture (a quad
// from x -75 to 45 and y 75 to 155), three lamps and their rest copies,
// the spotlight and a second light.
Scene3ds small_room(int copy_extra_vertices)
{
    Scene3ds scene;
    scene.last_frame = 200;
    add_mesh(&scene, mesh_of("moon", {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, {{0, 1, 2}}), {0, 0, 0});
    add_mesh(&scene, mesh_of("screen", {{-75, 75, -300}, {45, 75, -300}, {45, 155, -300}, {-75, 155, -300}},
                             {{0, 1, 2}, {0, 2, 3}}),
             {0, 0, 0});
    const char* const names[6] = {"lamp01", "lamp02", "lamp03", "lamp04", "lamp05", "lamp06"};
    for (int i = 0; i < 6; ++i)
        add_mesh(&scene, lamp(names[i], 20.0f * static_cast<float>(i % 3), i == 3 ? copy_extra_vertices : 0),
                 {0, 0, 0});
    Light3ds& spot = add_light(&scene, "Spot", to_file({-56, 200, -235}), 1, 1, 1);
    spot.spot = true;
    add_light(&scene, "Glow", to_file({-15, 115, -270}), 1, 1, 1);
    add_camera(&scene, "Camera01", {0, -300, 100}, {0, 0, 0}, 60);
    return scene;
}

struct SofaPart : PartFixture {
    void start(int copy_extra_vertices = 0)
    {
        load_model("wolfguy.mdl");
        std::string error;
        ASSERT_TRUE(save_3ds(dir.file("sofa.3ds"), small_room(copy_extra_vertices), &error)) << error;
        sofa_init();
        scene = sofa_scene();
    }
    std::vector<Vertex> vertices_of(const char* name)
    {
        const Mesh& m = mesh(name);
        return {scene->vertices + m.first_vertex, scene->vertices + m.first_vertex + m.vertex_count};
    }
    // Model frames are centred on x and z, so the character's mean is where
    // the part moved it.
    vec3 character_middle()
    {
        const Mesh& m = mesh("wolfguy.mdl");
        double x = 0, z = 0;
        for (int i = 0; i < m.vertex_count; ++i) {
            x += scene->vertices[m.first_vertex + i].position.x;
            z += scene->vertices[m.first_vertex + i].position.z;
        }
        return {static_cast<float>(x / m.vertex_count), 0, static_cast<float>(z / m.vertex_count)};
    }
};

TEST_F(SofaPart, SetsUpTheRoom)
{
    start();
    EXPECT_EQ(mesh("wolfguy.mdl").vertex_count, 64);
    EXPECT_EQ(scene->mesh_count, 9);
    EXPECT_EQ(scene->light_list[0], 2);
    EXPECT_TRUE(scene->lights[0].is_spot);
    for (const char* name : {"lamp04", "lamp05", "lamp06"}) EXPECT_EQ(mesh(name).faces[0].alpha, 0.0f) << name;
    // The middle lamp keeps a fixed speckled grey.
    EXPECT_FALSE(mesh("lamp02").lit);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(vertex("lamp02", i).light[0], -0.7f);
        EXPECT_LE(vertex("lamp02", i).light[0], -0.21f + 1e-6f);
    }
}

// Where the character stands in each stretch; the stretches join without a
// jump at 12 s and 13 s.
TEST_F(SofaPart, CharacterWalksOverToTheSet)
{
    start();
    const struct {
        float t, x, z;
    } cases[] = {{5.0f, 0, -100}, {11.0f, 0, -120}, {12.0f, 0, -140}, {12.5f, -45, -162.5f}, {13.0f, -90, -185},
                 {15.0f, -90, -185}};
    for (const auto& c : cases) {
        sofa_update(c.t);
        vec3 middle = character_middle();
        EXPECT_NEAR(middle.x, c.x, 0.05f) << c.t;
        EXPECT_NEAR(middle.z, c.z, 0.05f) << c.t;
    }
}

TEST_F(SofaPart, CharacterKeepsItsPoseBetween14And14Point5)
{
    start();
    sofa_update(13.9f);
    std::vector<Vertex> last = vertices_of("wolfguy.mdl");
    sofa_update(14.2f);
    std::vector<Vertex> held = vertices_of("wolfguy.mdl");
    for (size_t i = 0; i < last.size(); ++i) EXPECT_EQ(held[i].position.y, last[i].position.y) << i;
    sofa_update(15.0f);
    std::vector<Vertex> falling = vertices_of("wolfguy.mdl");
    bool moved = false;
    for (size_t i = 0; i < last.size(); ++i) moved = moved || falling[i].position.y != last[i].position.y;
    EXPECT_TRUE(moved);
}

// The turn of a lamp's vertex about the swing axis through the hook.
float swing_angle(vec3 rest, vec3 now)
{
    const vec3 hook = {SOFA_LAMP_HOOK[0], SOFA_LAMP_HOOK[1], SOFA_LAMP_HOOK[2]};
    const float n = std::sqrt(1.25f);
    const vec3 axis = {1 / n, 0, -0.5f / n};
    auto across = [&](vec3 p) {
        vec3 d = {p.x - hook.x, p.y - hook.y, p.z - hook.z};
        float along = d.x * axis.x + d.y * axis.y + d.z * axis.z;
        return vec3{d.x - along * axis.x, d.y - along * axis.y, d.z - along * axis.z};
    };
    vec3 a = across(rest), b = across(now);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z;
    float la = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z), lb = std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z);
    return std::acos(std::fmin(dot / (la * lb), 1.0f));
}

TEST_F(SofaPart, LampsSwingFromTheFirstFrameAfter13AndKeepSwinging)
{
    start();
    const vec3 rest = vertex("lamp04", 0).position;
    sofa_update(13.0f);
    EXPECT_EQ(vertex("lamp01", 0).position.y, rest.y);
    sofa_update(13.5f);
    EXPECT_NEAR(swing_angle(rest, vertex("lamp01", 0).position), std::sin(1.1f) / 2, 1e-3f);
    // Once latched, the swing goes on whatever the time says.
    sofa_update(12.9f);
    EXPECT_NEAR(swing_angle(rest, vertex("lamp01", 0).position), std::sin(0.22f) / 2, 1e-3f);
}

// The lit lamps shade by their normals: at a given moment of the swing
// they face the same way however many frames came before.
TEST_F(SofaPart, LampNormalsFollowTheSwingNotItsHistory)
{
    start();
    sofa_update(13.5f);
    std::vector<Vertex> first[2] = {vertices_of("lamp01"), vertices_of("lamp03")};
    for (int frame = 1; frame <= 300; ++frame) sofa_update(13.5f + 0.05f * static_cast<float>(frame));
    sofa_update(13.5f);
    const char* const lamps[2] = {"lamp01", "lamp03"};
    for (int l = 0; l < 2; ++l) {
        std::vector<Vertex> again = vertices_of(lamps[l]);
        for (size_t i = 0; i < again.size(); ++i) {
            EXPECT_NEAR(again[i].normal.x, first[l][i].normal.x, 1e-3f) << lamps[l] << " vertex " << i;
            EXPECT_NEAR(again[i].normal.y, first[l][i].normal.y, 1e-3f) << lamps[l] << " vertex " << i;
            EXPECT_NEAR(again[i].normal.z, first[l][i].normal.z, 1e-3f) << lamps[l] << " vertex " << i;
        }
    }
}

TEST_F(SofaPart, SpotlightHangsInTheThirdLampAndShinesDown)
{
    start();
    sofa_update(13.5f);
    const vec3 bulb = vertex("lamp03", 0).position;
    const Light& spot = scene->lights[0];
    EXPECT_EQ(spot.position.x, bulb.x);
    EXPECT_EQ(spot.position.y, bulb.y);
    EXPECT_NEAR(spot.spot_direction.y, SOFA_LAMP_HOOK[1] - bulb.y, 1e-4f);
    EXPECT_GT(spot.spot_direction.y, 0.0f);
}

// The switch-off works on the scene's own vertices, frame after frame: a
// long frame flattens the picture to its line and no further.
TEST_F(SofaPart, PictureFlattensTowardsItsLine)
{
    const struct {
        float delta, height;
    } cases[] = {{0.1f, 40.0f}, {0.2f, 0.0f}, {0.4f, 0.0f}};
    start();
    std::vector<Vertex> rest = vertices_of("screen");
    for (const auto& c : cases) {
        std::copy(rest.begin(), rest.end(), scene->vertices + mesh("screen").first_vertex);
        frame_time = c.delta;
        sofa_update(5.2f);
        float low = 1e9f, high = -1e9f;
        for (const Vertex& v : vertices_of("screen")) {
            low = std::fmin(low, v.position.y);
            high = std::fmax(high, v.position.y);
        }
        EXPECT_NEAR(high - low, c.height, 1e-3f) << c.delta;
        EXPECT_NEAR((high + low) / 2, SOFA_SCREEN_LINE_Y, 1e-3f) << c.delta;
    }
}

TEST_F(SofaPart, PictureShowsMovingStaticUntilTheSetIsOff)
{
    start();
    sofa_update(1.0f);
    std::vector<Vertex> first = vertices_of("screen");
    EXPECT_FLOAT_EQ(first[1].uv[0] - first[0].uv[0], 1.0f);
    EXPECT_FLOAT_EQ(first[3].uv[1] - first[0].uv[1], 1.0f);
    sofa_update(1.02f);
    std::vector<Vertex> next = vertices_of("screen");
    EXPECT_TRUE(next[0].uv[0] != first[0].uv[0] || next[0].uv[1] != first[0].uv[1]);
    // Started after the switch-off, the picture is simply gone.
    sofa_update(8.0f);
    EXPECT_EQ(mesh("screen").face_count, 0);
    EXPECT_EQ(vertices_of("screen")[0].position.x, first[0].position.x);
}

TEST_F(SofaPart, RefusesARestCopyThatDoesNotMatchItsLamp)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(start(2), testing::ExitedWithCode(1), "sofa.3ds: lamp01 has 3 vertices, its rest copy lamp04 5");
}

TEST_F(SofaPart, RefusesACharacterTooBigForTheVertexArray)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    dir.write("wolfguy.mdl", encode_mdl_fixture(numbered_mdl(2300, 1)));
    EXPECT_EXIT(start(), testing::ExitedWithCode(1), "sofa.3ds: 2325 vertices with the character, room for 2321");
}

}  // namespace
