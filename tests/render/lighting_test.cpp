/*
 * Checks light_meshes against strengths worked out by hand. The parameterized test lights one
 * vertex at the origin with one light per case and compares each colour channel with a base level
 * plus strength times colour. The fixture tests put two meshes over one shared vertex array and
 * change the scene's light list between calls, to show which lights count and that an unlit mesh
 * is left alone. Structures go through their init functions first, and the tests then set just the
 * fields that matter.
 */
#include "render/lighting.h"

#include "../animation/named_case.h"

#include <ostream>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const float S60 = 0.8660254f;  // sin 60 degrees
// Parts of unit axes at 10, 30 and 45 degrees from the z axis, placed around the hotspot and
// falloff: 10 lies inside the hotspot, 30 gives (40 - 30) / (40 - 20) = half strength, and 45 lies
// outside.
const float S10 = 0.1736482f, C10 = 0.9848078f, S30 = 0.5f, C30 = 0.8660254f, S45 = 0.7071068f;

struct LightCase {
    const char* name;
    vec3 position;
    float intensity = 0.8f;
    // Full strength up to range_full, then a linear fall to nothing at range_end: distance 15
    // gives 0.8 * (20 - 15) / (20 - 10) = 0.4.
    float range_full = 10.0f, range_end = 20.0f;
    // Chooses the facing rule too. At 60 degrees from the normal a point light gives 0.8 * cos 60
    // = 0.4, while a spot gives 0.8 * (1 - 60 / 90) = 0.8 / 3.
    bool spot = false;
    // Points from the vertex towards the light, so a light at (0, 0, 5) with this default is aimed
    // straight at the origin.
    vec3 axis = {0, 0, 1};
    // The length of 2 must not count: at 60 degrees the cosine is 5 / (5 * 2) = 0.5, and without
    // the division by the normal's length the result would double.
    vec3 normal = {0, 0, 2};  // the vertex sits at the origin
    float strength;           // what the light adds, before its colour
};

// Spotlights: hotspot 20, falloff 40 degrees.
const LightCase light_cases[] = {
    {.name = "point_head_on_inside_full_range", .position = {0, 0, 5}, .strength = 0.8f},
    {.name = "point_halfway_down_the_ramp", .position = {0, 0, 15}, .strength = 0.4f},
    {.name = "point_at_range_end", .position = {0, 0, 20}, .strength = 0.0f},
    {.name = "point_beyond_range_end", .position = {0, 0, 25}, .strength = 0.0f},
    {.name = "point_at_sixty_degrees_gives_the_cosine", .position = {5 * S60, 0, 2.5f}, .strength = 0.4f},
    {.name = "point_behind_the_surface", .position = {0, 0, -5}, .strength = 0.0f},
    {.name = "point_on_the_vertex", .position = {0, 0, 0}, .strength = 0.0f},
    {.name = "negative_intensity_removes_light", .position = {0, 0, 5}, .intensity = -0.8f, .strength = -0.8f},
    {.name = "spot_aimed_head_on", .position = {0, 0, 5}, .spot = true, .strength = 0.8f},
    {.name = "spot_at_sixty_degrees_is_linear_in_angle",
     .position = {5 * S60, 0, 2.5f},
     .spot = true,
     .axis = {S60, 0, 0.5f},
     .strength = 0.8f / 3.0f},
    {.name = "spot_inside_the_hotspot", .position = {0, 0, 5}, .spot = true, .axis = {S10, 0, C10}, .strength = 0.8f},
    {.name = "spot_halfway_between_hotspot_and_falloff",
     .position = {0, 0, 5},
     .spot = true,
     .axis = {S30, 0, C30},
     .strength = 0.4f},
    {.name = "spot_beyond_falloff", .position = {0, 0, 5}, .spot = true, .axis = {S45, 0, S45}, .strength = 0.0f},
    {.name = "spot_behind_the_surface", .position = {0, 0, -5}, .spot = true, .axis = {0, 0, -1}, .strength = 0.0f},
    {.name = "spot_without_axis_reaches_every_vertex",
     .position = {0, 0, 5},
     .spot = true,
     .axis = {0, 0, 0},
     .strength = 0.8f},
    {.name = "zero_normal_faces_every_light",
     .position = {5 * S60, 0, 2.5f},
     .normal = {0, 0, 0},
     .strength = 0.8f},
    {.name = "zero_normal_spot_faces_every_light",
     .position = {0, 0, -5},
     .spot = true,
     .axis = {0, 0, -1},
     .normal = {0, 0, 0},
     .strength = 0.8f},
    {.name = "equal_ranges_inside_full_strength",
     .position = {0, 0, 5},
     .range_full = 10.0f,
     .range_end = 10.0f,
     .strength = 0.8f},
    {.name = "equal_ranges_at_the_edge_nothing",
     .position = {0, 0, 10},
     .range_full = 10.0f,
     .range_end = 10.0f,
     .strength = 0.0f},
};

std::ostream& operator<<(std::ostream& os, const LightCase& c) { return os << c.name; }

struct OneLight : testing::TestWithParam<LightCase> {};

TEST_P(OneLight, AddsStrengthTimesColourToTheBaseLevel)
{
    const LightCase& c = GetParam();
    Light light;
    init_light(&light);
    light.position = c.position;
    light.intensity = c.intensity;
    light.range_full = c.range_full;
    light.range_end = c.range_end;
    // Three different values, so swapped channels show up: strength 0.8 gives 0.3, -0.1 and -0.3.
    light.color[0] = 1.0f, light.color[1] = 0.5f, light.color[2] = 0.25f;
    light.is_spot = c.spot;
    light.spot_direction = c.axis;
    light.hotspot = 20.0f;
    light.falloff = 40.0f;
    Vertex vertex;
    init_vertex(&vertex);
    vertex.normal = c.normal;
    Mesh mesh;
    init_mesh(&mesh);
    mesh.lit = 1;
    // The base level is ambient - 1, hence the -0.5 in the expected value below.
    mesh.ambient = 0.5f;
    mesh.vertex_count = 1;
    // A light list starts with its count, followed by that many light indices: here one light,
    // index 0.
    int list[] = {1, 0};
    Scene scene;
    init_scene(&scene);
    scene.meshes = &mesh;
    scene.mesh_count = 1;
    scene.light_list = list;
    light_meshes(&scene, &vertex, &light);
    for (int channel = 0; channel < 3; ++channel) {
        // A light on the vertex and a zero normal both offer a zero length to divide by, so this
        // rules out NaN and infinity first.
        ASSERT_TRUE(std::isfinite(vertex.light[channel]));
        EXPECT_NEAR(vertex.light[channel], -0.5f + c.strength * light.color[channel], 1e-5f) << "channel " << channel;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OneLight, testing::ValuesIn(light_cases), case_name<LightCase>);

// Two meshes of one vertex each; a head-on white light of strength 1 at
// index 1 and a red one at index 0.
struct TwoMeshes : testing::Test {
    Vertex vertices[2];
    Mesh meshes[2];
    Light lights[2];
    Scene scene;

    void SetUp() override
    {
        for (int i = 0; i < 2; ++i) {
            init_vertex(&vertices[i]);
            vertices[i].normal = {0, 1, 0};
            init_mesh(&meshes[i]);
            // Ties each mesh to its own vertex in the shared array, so a mix-up of the two ranges
            // would show in the -0.9 expected for the second mesh alone.
            meshes[i].first_vertex = i;
            meshes[i].vertex_count = 1;
            meshes[i].lit = 1;
            meshes[i].ambient = 1.0f;
            init_light(&lights[i]);
            lights[i].position = {0, 4, 0};
        }
        lights[0].color[1] = lights[0].color[2] = 0.0f;
        init_scene(&scene);
        scene.meshes = meshes;
        scene.mesh_count = 2;
    }
    void expect_light(int vertex, float r, float g, float b)
    {
        EXPECT_FLOAT_EQ(vertices[vertex].light[0], r) << "vertex " << vertex;
        EXPECT_FLOAT_EQ(vertices[vertex].light[1], g) << "vertex " << vertex;
        EXPECT_FLOAT_EQ(vertices[vertex].light[2], b) << "vertex " << vertex;
    }
};

TEST_F(TwoMeshes, OnlyListedLightsLightAndAMissingListIsEmpty)
{
    int empty[] = {0};
    scene.light_list = empty;
    meshes[1].ambient = 0.1f;
    light_meshes(&scene, vertices, lights);
    expect_light(0, 0, 0, 0);
    expect_light(1, -0.9f, -0.9f, -0.9f);
    // A null list must behave like a count of 0. The repeated -0.9 also shows that each call
    // starts from the base level instead of adding to the last result.
    scene.light_list = nullptr;
    light_meshes(&scene, vertices, lights);
    expect_light(0, 0, 0, 0);
    expect_light(1, -0.9f, -0.9f, -0.9f);
    int white_only[] = {1, 1};
    scene.light_list = white_only;
    light_meshes(&scene, vertices, lights);
    expect_light(0, 1, 1, 1);
    // Red (1, 0, 0) plus white (1, 1, 1) gives (2, 1, 1): sums are not clamped at 1.
    int both[] = {2, 1, 0};
    scene.light_list = both;
    light_meshes(&scene, vertices, lights);
    expect_light(0, 2, 1, 1);
}

TEST_F(TwoMeshes, AnUnlitMeshKeepsItsStoredValues)
{
    int both[] = {2, 0, 1};
    scene.light_list = both;
    meshes[0].lit = 0;
    // Values that lighting would not produce here, so any write to this vertex is noticed, while
    // the lit second mesh still gets both lights.
    vertices[0].light[0] = 0.3f, vertices[0].light[1] = -0.2f, vertices[0].light[2] = 2.0f;
    light_meshes(&scene, vertices, lights);
    expect_light(0, 0.3f, -0.2f, 2.0f);
    expect_light(1, 2, 1, 1);
}

}  // namespace
