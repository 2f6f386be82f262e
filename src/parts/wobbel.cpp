/*
 * Keeps two hidden target meshes behind the drawn ones and rebuilds the torus from them every
 * frame. Set-up checks the targets, moves all meshes in front of the eye and then leaves the
 * targets out of the scene's counts. An update turns the other objects a little further from where
 * they were, moves the main light, lets the sparks follow it, sets the camera and finally blends,
 * turns and shades the torus. The static record wobbel carries the state between these steps.
 */
#include "parts/wobbel.h"
#include "parts/part_log.h"
#include "parts/part_scene.h"
#include "parts/part_memory.h"

#include "animation/mesh_ops.h"
#include "scene/scene_loader.h"
#include "shell/frame.h"
#include "shell/log.h"
#include "shell/random.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

static const char* const SCENE_FILE = "wobbel.3ds";
static const float SCENE_LENGTH = 30.0f;
// The scene is authored around the origin and shown 200 units in front of
// the eye, which stays at the origin looking along +z.
static const float SCENE_DEPTH = 200.0f;

static PartScene wobbel;

// The morph needs "Torus1" and "Torus2" as the file's last two meshes, each
// shaped like "Torus"; anything else would blend vertices of the wrong
// objects or read past the targets.
static void check_morph_targets(const SceneCounts* counts)
{
    const int n = counts->mesh_count;
    // Must come first: with fewer than two meshes, n - 2 below would index before the array.
    if (n < 3) fatal_errorf("%s: %d meshes, the torus and its two shapes need 3", SCENE_FILE, n);
    const Mesh* first = &wobbel.meshes[n - 2];
    const Mesh* second = &wobbel.meshes[n - 1];
    if (strcasecmp(first->name, "Torus1") != 0 || strcasecmp(second->name, "Torus2") != 0)
        fatal_errorf("%s: the last two meshes are \"%s\" and \"%s\", not Torus1 and Torus2", SCENE_FILE,
                     first->name, second->name);
    // A copy with a lowered count keeps the search for the torus away from the two targets,
    // without touching the real scene.
    Scene probe = *wobbel.scene;
    probe.mesh_count = n - 2;
    const Mesh* torus = &wobbel.meshes[find_mesh(&probe, "Torus")];
    if (first->vertex_count != torus->vertex_count || second->vertex_count != torus->vertex_count)
        fatal_errorf("%s: Torus has %d vertices, Torus1 %d and Torus2 %d; the shapes must match", SCENE_FILE,
                     torus->vertex_count, first->vertex_count, second->vertex_count);
}

// Runs over the targets too, as set-up calls it before they are hidden. The torus gets its lit
// flag cleared again afterwards.
static void prepare_meshes(int mesh_count)
{
    for (int m = 0; m < mesh_count; ++m) {
        Mesh* mesh = &wobbel.meshes[m];
        compute_normals(mesh, wobbel.vertices);
        mesh->lit = 1;
        for (int f = 0; f < mesh->face_count; ++f) {
            mesh->faces[f].lit = 0;
            mesh->faces[f].two_sided = 0;
        }
    }
}

static void set_up_lights()
{
    Light* main = &wobbel.lights[0];
    main->intensity = 1.0f;
    main->flare_strength = 3.0f;
    main->color[0] = main->color[1] = main->color[2] = 1.0f;
    main->glare = 1;
    main->glow_size = 10.0f;
    main->range_full = 100.0f;
    main->range_end = 300.0f;
    main->lights_meshes = 1;
    main->flare_texture = 2;
    for (int i = 1; i < WOBBEL_LIGHTS; ++i) {
        Light* spark = &wobbel.lights[i];
        spark->intensity = 0.0f;
        // The strength is also the spark's remaining life in seconds. Random starting values from
        // 0 to 0.99 spread the restarts, so that the sparks do not all leave the light together;
        // each gets its position and colour at its first restart.
        spark->flare_strength = static_cast<float>(demo_rand() % 100) / 100.0f;
        spark->glow_size = 2.0f;
        spark->flare_texture = 8;
        spark->lights_meshes = 0;
    }
}

void wobbel_init()
{
    wobbel = PartScene{};
    load_part_scene(&wobbel, SCENE_FILE,
                    {WOBBEL_MESHES, WOBBEL_FACES, WOBBEL_VERTICES, WOBBEL_LIGHTS, WOBBEL_CAMERA_KEYS,
                     WOBBEL_OBJECT_KEYS, 0},
                    SCENE_LENGTH);
    Scene* scene = wobbel.scene;
    check_morph_targets(&wobbel.counts);
    // Keeps the full count, since the loop that moves the meshes must still reach the targets
    // after the scene's count has dropped.
    const int loaded = wobbel.counts.mesh_count;
    prepare_meshes(loaded);
    scene->mesh_count = loaded - 2;
    // wobbel_shade_torus writes the torus's light values itself.
    wobbel.meshes[find_mesh(scene, "Torus")].lit = 0;
    set_up_lights();
    for (int m = 0; m < loaded; ++m) {
        // The targets have to move as well: the blend copies their positions, and unshifted ones
        // would put the torus around the eye.
        translate_mesh(&wobbel.meshes[m], wobbel.vertices, 0.0f, 0.0f, SCENE_DEPTH);
        wobbel.meshes[m].pivot = {0.0f, 0.0f, SCENE_DEPTH};
    }
    scene->light_count = WOBBEL_LIGHTS;
    scene->face_flags = 8;
    scene->fog_density = 3.0f;
    scene->trail = 1.0f;
    wobbel.camera->zmax = 700.0f;
    scene->camera_keys = wobbel.camera_keys;
    // Both targets have as many vertices as the torus, which check_morph_targets made sure of, so
    // twice the last mesh's count covers them: two targets of 500 vertices take off 1000.
    scene->vertex_count = wobbel.counts.vertex_count - 2 * wobbel.meshes[loaded - 1].vertex_count;
    build_light_list(scene);
    log_part_counts("wobbel", &wobbel);
    keep_part(&wobbel);
}

Scene* wobbel_scene() { return wobbel.scene; }

// The argument is double so that products such as 0.3683 * t are not rounded to float before the
// sine is taken.
static float sine(double x) { return static_cast<float>(std::sin(x)); }
static float cosine(double x) { return static_cast<float>(std::cos(x)); }

int wobbel_flash_divisor(float d)
{
    // Frame times are never negative or zero here (frame_delta gives 0.1
    // before the first measurement), but a divisor below 1 must not come
    // from any of them.
    if (!(d > 0.0f)) return 1;
    float n = 0.5f / d;
    // The fraction is dropped: 0.0625 seconds gives 8, and 0.7 seconds gives 0.71 and so 1. The
    // upper limit keeps the conversion within the range of int for tiny frame times.
    return n < 1.0f ? 1 : (n > 1e9f ? 1000000000 : static_cast<int>(n));
}

// The main light must already be at this frame's position, because restarting sparks copy its
// position and colour. They keep that colour until their next restart.
void wobbel_move_sparks(Light* lights, int count, float d)
{
    const Light* main = &lights[0];
    for (int i = 1; i < count; ++i) {
        Light* spark = &lights[i];
        spark->flare_strength -= d;
        if (spark->flare_strength <= 0.0f) {
            // A full life is one second, in which the spark falls about 100 units.
            spark->flare_strength = 1.0f;
            for (int c = 0; c < 3; ++c) spark->color[c] = main->color[c];
            // Spreads new sparks by 0 to 9.9 units along each axis.
            float x = static_cast<float>(demo_rand() % 100) / 10.0f;
            float y = static_cast<float>(demo_rand() % 100) / 10.0f;
            float z = static_cast<float>(demo_rand() % 100) / 10.0f;
            spark->position = {main->position.x + x, main->position.y + y, main->position.z + z};
        } else {
            spark->position.y -= 100.0f * d;
        }
    }
}

// vertices is the whole scene's array, while first and second already point at the targets' own
// first vertices. Only positions change, so normals must be rebuilt afterwards. With k = 0.25,
// coordinates 10 and 20 blend to 17.5.
void wobbel_blend_shapes(const Mesh* torus, Vertex* vertices, const Vertex* first, const Vertex* second, float k)
{
    Vertex* out = vertices + torus->first_vertex;
    for (int i = 0; i < torus->vertex_count; ++i) {
        const vec3 a = first[i].position, b = second[i].position;
        out[i].position = {k * a.x + (1.0f - k) * b.x, k * a.y + (1.0f - k) * b.y, k * a.z + (1.0f - k) * b.z};
    }
}

// Needs normals that match the current positions. Brightness is 1 where the normal lies along the
// z axis, 0 where nx * nx + ny * ny is 0.2, and -4 at the rim; the texture coordinates run from -1
// to 1.
void wobbel_shade_torus(const Mesh* torus, Vertex* vertices)
{
    Vertex* v = vertices + torus->first_vertex;
    for (int i = 0; i < torus->vertex_count; ++i) {
        const vec3 n = v[i].normal;
        float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        // A degenerate corner has no direction: treat it as facing the eye.
        float nx = length > 0.0f ? n.x / length : 0.0f;
        float ny = length > 0.0f ? n.y / length : 0.0f;
        float light = 1.0f - 5.0f * (nx * nx + ny * ny);
        v[i].light[0] = v[i].light[1] = v[i].light[2] = light;
        v[i].uv[0] = nx;
        v[i].uv[1] = ny;
    }
}

// Turns the vertices in place by the frame time, so the turns add up from frame to frame. The
// torus is left out because morph_torus sets its whole orientation from t.
static void tumble_objects(float t, float d, int torus)
{
    const float ax = cosine(0.3683 * t), ay = sine(0.6348 * t), az = sine(0.2867 * t);
    for (int m = 0; m < wobbel.scene->mesh_count; ++m) {
        if (m == torus) continue;
        rotate_mesh(&wobbel.meshes[m], wobbel.vertices, ax, ay, az, d);
        compute_normals(&wobbel.meshes[m], wobbel.vertices);
    }
}

static void move_main_light(float t, float d)
{
    Light* main = &wobbel.lights[0];
    // Stays within 80 units of (0, 0, 200) on each axis.
    main->position = {80.0f * sine(1.235 * t), 80.0f * sine(1.6239 * t), 80.0f * sine(1.1984 * t) + SCENE_DEPTH};
    // Blue keeps the 1 from set-up while red and green swing together between 0 and 1, so the
    // light goes from blue to white and back.
    main->color[0] = main->color[1] = sine(0.7349 * t) / 2.0f + 0.5f;
    Scene* scene = wobbel.scene;
    int r = demo_rand();
    // The divisor is at least 1, so the remainder is defined. At 0.0625 seconds a frame, one frame
    // in 8 flashes on average, which is two a second.
    if (r % wobbel_flash_divisor(d) == 0) {
        main->intensity = 10.0f;
        for (int c = 0; c < 3; ++c) scene->fog_color[c] = main->color[c];
    } else {
        // Ends a flash after its one frame; without this the light and the fog would stay bright.
        main->intensity = 1.0f;
        scene->fog_color[0] = scene->fog_color[1] = scene->fog_color[2] = 0.2f;
    }
}

static void place_camera(float t)
{
    Camera* camera = wobbel.camera;
    camera->position = {0.0f, 0.0f, 0.0f};
    camera->direction = {0.0f, 0.0f, 1.0f};
    // Swings between 65 and 95 degrees, then holds 91. The sine gives about 91.1 at t = 20, so the
    // change is hardly visible.
    camera->fov = t <= 20.0f ? 15.0f * sine(0.7438 * t) + 80.0f : 91.0f;
    camera->locks = 15;
}

static void morph_torus(float t, int torus_index)
{
    Scene* scene = wobbel.scene;
    // Swings between 0 and 1; at t = 0 both shapes count half.
    const float k = sine(0.6 * t) / 2.0f + 0.5f;
    // The two shapes lie past the drawn meshes: look them up with the count
    // raised for a moment.
    scene->mesh_count += 2;
    const Mesh* first = &wobbel.meshes[find_mesh(scene, "Torus1")];
    const Mesh* second = &wobbel.meshes[find_mesh(scene, "Torus2")];
    // Must undo the raise before the scene is drawn, or the targets would appear as objects.
    scene->mesh_count -= 2;
    Mesh* torus = &wobbel.meshes[torus_index];
    wobbel_blend_shapes(torus, wobbel.vertices, wobbel.vertices + first->first_vertex,
                        wobbel.vertices + second->first_vertex, k);
    // The blend has just reset the orientation, so the turn takes the full time t and not the
    // frame time. Normals and shading follow because both depend on the turned positions.
    rotate_mesh(torus, wobbel.vertices, sine(0.6109 * t), cosine(0.39812 * t), sine(0.89831 * t), t);
    compute_normals(torus, wobbel.vertices);
    wobbel_shade_torus(torus, wobbel.vertices);
}

// The light moves before the sparks that start from it. The torus is looked up once, while the
// targets are outside the count.
void wobbel_update(float t)
{
    const float d = frame_delta();
    const int torus = find_mesh(wobbel.scene, "Torus");
    tumble_objects(t, d, torus);
    move_main_light(t, d);
    wobbel_move_sparks(wobbel.lights, WOBBEL_LIGHTS, d);
    place_camera(t);
    morph_torus(t, torus);
}
