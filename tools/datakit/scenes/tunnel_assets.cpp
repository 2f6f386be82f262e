// The rock tunnel: a rough tube of rock winding along -z through a plain
// under a star sky with two cloud layers. Stretches of its roof have fallen
// in, so the lightning above shows through; it opens out near the end,
// where the camera climbs out under the clouds.
//
// The meshes are built in the renderer's axes (Y up) and written without
// key tracks; the one node with keys is a dummy whose positions are the
// path of the part's flare swarm, running ahead of the camera.
#include "datakit/scenes/tunnel_scene.h"

#include "datakit/scene3ds/shapes.h"
#include "datakit/scenes/oil_geometry.h"
#include "datakit/scenes/scenes.h"
#include "datakit/textures/noise.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const float TWO_PI = 6.28318530718f;
const float TUBE_START = -200.0f;   // path lengths along the tunnel
const float TUBE_END = 2400.0f;
const float RING_STEP = 100.0f;
const int TUBE_SEGMENTS = 14;
const float TUBE_RADIUS = 80.0f;
const float CAMERA_SPEED = 95.0f;   // units of path per second
const float SWARM_LEAD = 420.0f;    // how far ahead of the camera the swarm flies
const float SKY_RADIUS = 2400.0f;
const vec3 SKY_CENTRE = {0.0f, 0.0f, -1500.0f};

// The centre line of the tunnel at path length s.
vec3 path_at(float s)
{
    return {120.0f * std::sin(s / 500.0f), 40.0f * std::sin(s / 350.0f), -s};
}

// Roof segments fall in over these stretches of path.
bool roof_broken(float s, int segment)
{
    const float middle = (static_cast<float>(segment) + 0.5f) / TUBE_SEGMENTS * 360.0f;
    const bool roof = middle > 60.0f && middle < 150.0f;  // the segments around straight up
    return roof && ((s >= 500.0f && s < 700.0f) || (s >= 1300.0f && s < 1500.0f) || s >= 2000.0f);
}

Mesh3ds rock()
{
    Mesh3ds mesh;
    mesh.name = "rock";
    const int rings = static_cast<int>((TUBE_END - TUBE_START) / RING_STEP) + 1;
    for (int r = 0; r < rings; ++r) {
        const float s = TUBE_START + RING_STEP * static_cast<float>(r);
        const vec3 c = path_at(s);
        for (int k = 0; k <= TUBE_SEGMENTS; ++k) {
            const int wrapped = k % TUBE_SEGMENTS;
            const float a = static_cast<float>(wrapped) / TUBE_SEGMENTS * TWO_PI;
            // Bulges and hollows that run on from ring to ring, with a
            // little jitter of their own.
            const float around = static_cast<float>(wrapped) / TUBE_SEGMENTS * 6.0f;
            const float rough = 0.7f + 0.5f * fractal_noise(around, s / 160.0f, 501u, 3) +
                                0.12f * hash_unit(r, wrapped, 503);
            const float radius = TUBE_RADIUS * rough;
            mesh.vertices.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a) * 0.9f, c.z});
            mesh.uvs.push_back({static_cast<float>(k) / TUBE_SEGMENTS * 3.0f, s / 200.0f});
        }
    }
    // Faces turn inwards: the camera flies inside.
    for (int r = 0; r + 1 < rings; ++r) {
        const float s = TUBE_START + RING_STEP * static_cast<float>(r);
        for (int k = 0; k < TUBE_SEGMENTS; ++k) {
            if (roof_broken(s, k)) continue;
            const int a = r * (TUBE_SEGMENTS + 1) + k, b = a + TUBE_SEGMENTS + 1;
            mesh.faces.push_back({a, a + 1, b + 1});
            mesh.faces.push_back({a, b + 1, b});
            mesh.face_materials.push_back("Rock");
            mesh.face_materials.push_back("Rock");
        }
    }
    // The plain the tunnel runs through, rising and falling a little.
    const int cells = 10;
    const float size = 4400.0f;
    const int first = static_cast<int>(mesh.vertices.size());
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            const float x = SKY_CENTRE.x - size / 2 + size * static_cast<float>(i) / cells;
            const float z = SKY_CENTRE.z + size / 2 - size * static_cast<float>(j) / cells;
            // Well below the tunnel's floor, so that it never shows through it.
            const float y = -190.0f + 30.0f * hash_unit(i, j, 502) + (i == 0 || j == 0 || i == cells || j == cells ? 80 : 0);
            mesh.vertices.push_back({x, y, z});
            mesh.uvs.push_back({static_cast<float>(i) * 2.0f, static_cast<float>(j) * 2.0f});
        }
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            const int a = first + j * (cells + 1) + i, b = a + cells + 1;
            mesh.faces.push_back({a, a + 1, b + 1});
            mesh.faces.push_back({a, b + 1, b});
            mesh.face_materials.push_back("Rock");
            mesh.face_materials.push_back("Rock");
        }
    return mesh;
}

Mesh3ds sky()
{
    Mesh3ds mesh = sphere_mesh("starsky", SKY_RADIUS, 10, 16);
    for (auto& uv : mesh.uvs) uv = {uv[0] * 4.0f, uv[1] * 3.0f};
    flip_faces(&mesh);
    paint(&mesh, "Stars");
    stand_up(&mesh);
    move_by(&mesh, SKY_CENTRE);
    return mesh;
}

Mesh3ds clouds(const std::string& name, float height, float repeat)
{
    Mesh3ds mesh;
    mesh.name = name;
    const float size = 4000.0f;
    add_sheet(&mesh, {SKY_CENTRE.x - size / 2, height, SKY_CENTRE.z - size / 2}, {0, 0, size}, {size, 0, 0}, 8, 8,
              size / repeat, "Clouds");
    return mesh;
}

vec3 camera_at(float t)
{
    const float s = CAMERA_SPEED * t;
    vec3 p = path_at(s);
    if (s > TUBE_END - 100.0f) p.y += (s - TUBE_END + 100.0f) * 0.35f;  // climbing out at the end
    return p;
}

void camera(Scene3ds* scene)
{
    CameraNode3ds& node =
        add_camera(scene, "Camera01", file_point(camera_at(0)), file_point(keyed_target(camera_at(0), path_at(250))), 35);
    node.positions.clear();
    node.targets.clear();
    for (int k = 0; k <= 10; ++k) {
        const float t = 3.0f * static_cast<float>(k);
        vec3 target = path_at(CAMERA_SPEED * t + 250.0f);
        if (t > 24.0f) target.y += (t - 24.0f) * 60.0f;  // out of the tunnel, up to the sky
        node.positions.push_back(vector_key(k * 30, file_point(camera_at(t))));
        node.targets.push_back(vector_key(k * 30, file_point(keyed_target(camera_at(t), target))));
    }
}

// The swarm's path: one position a second, ahead of the camera.
void swarm_path(Scene3ds* scene)
{
    ObjectNode3ds& node = add_dummy(scene);
    node.positions.clear();
    node.rotations.clear();
    node.scales.clear();
    for (int second = 0; second <= 30; ++second) {
        const float s = CAMERA_SPEED * static_cast<float>(second) + SWARM_LEAD;
        vec3 p = path_at(s);
        if (s > TUBE_END) p.y += (s - TUBE_END) * 0.5f;
        node.positions.push_back(vector_key(second * 10, file_point(p)));
    }
}

} // namespace

Scene3ds rock_tunnel_scene()
{
    Scene3ds scene;
    scene.last_frame = 300;  // 10 frames a second over 30 seconds
    scene.materials.push_back(material("Rock", 1.0f, 0.95f, 0.9f, "tunrock.bmp"));
    scene.materials.push_back(material("Stars", 1.0f, 1.0f, 1.0f, "tunstars.bmp"));
    scene.materials.push_back(material("Clouds", 1.0f, 1.0f, 1.0f, "tunclouds.bmp"));
    scene.meshes.push_back(rock());
    scene.meshes.push_back(sky());
    scene.meshes.push_back(clouds("clouds1", 380.0f, 3.0f));
    scene.meshes.push_back(clouds("clouds2", 600.0f, 2.0f));
    // The lightning: high above the first two gaps in the roof. Between
    // flashes the part turns these lights negative, which takes the blue
    // out of every wall in reach; this high up only the far edge of their
    // reach touches the tunnel, so the walls keep their colour between
    // flashes and a flash washes over them softly, without the line along
    // the tube where its walls turn away from the light.
    vec3 first_gap = path_at(600.0f), second_gap = path_at(1400.0f);
    first_gap.y += 370.0f;
    second_gap.y += 370.0f;
    add_light(&scene, "Lightning1", file_point(first_gap), 0.6f, 0.7f, 1.0f);
    add_light(&scene, "Lightning2", file_point(second_gap), 0.6f, 0.7f, 1.0f);
    camera(&scene);
    swarm_path(&scene);
    return scene;
}

bool rock_tunnel_fits(const Scene3ds& scene, std::string* error)
{
    int vertices = 0, faces = 0, keys = 0;
    for (const Mesh3ds& mesh : scene.meshes) {
        vertices += static_cast<int>(mesh.vertices.size());
        faces += static_cast<int>(mesh.faces.size());
    }
    for (const ObjectNode3ds& node : scene.nodes)
        keys += static_cast<int>(node.positions.size() + node.rotations.size() + node.scales.size());
    const int lights = static_cast<int>(scene.lights.size());
    char text[160];
    if (scene.meshes.size() != 4)
        std::snprintf(text, sizeof text, "rocktunnel.3ds: %zu meshes, the tunnel takes exactly 4", scene.meshes.size());
    else if (lights != 2)
        std::snprintf(text, sizeof text, "rocktunnel.3ds: %d lights, the tunnel takes exactly 2", lights);
    else if (vertices > TUNNEL_VERTEX_CAPACITY)
        std::snprintf(text, sizeof text, "rocktunnel.3ds: %d vertices, room for %d", vertices, TUNNEL_VERTEX_CAPACITY);
    else if (faces > TUNNEL_FACE_CAPACITY)
        std::snprintf(text, sizeof text, "rocktunnel.3ds: %d faces, room for %d", faces, TUNNEL_FACE_CAPACITY);
    else if (scene.nodes.size() != 1 || keys < 1 || keys > TUNNEL_KEY_CAPACITY)
        std::snprintf(text, sizeof text, "rocktunnel.3ds: the swarm's path must be one node of 1 to %d keys",
                      TUNNEL_KEY_CAPACITY);
    else if (scene.camera_nodes.size() != 1 || scene.camera_nodes[0].positions.size() > TUNNEL_CAMERA_KEY_CAPACITY)
        std::snprintf(text, sizeof text, "rocktunnel.3ds: more camera keys than the %d there is room for",
                      TUNNEL_CAMERA_KEY_CAPACITY);
    else
        return true;
    *error = text;
    return false;
}

void make_tunnel_assets(AssetSet* assets)
{
    const Scene3ds scene = rock_tunnel_scene();
    std::string error;
    if (!rock_tunnel_fits(scene, &error) || !check_3ds(scene, &error)) {
        std::fprintf(stderr, "karvel-data: %s\n", error.c_str());
        std::exit(1);
    }
    assets->packed.push_back({"rocktunnel.3ds", write_3ds(scene)});
    make_tunnel_textures(assets);
}
