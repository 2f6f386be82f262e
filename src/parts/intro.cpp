/*
 * Set-up loads a scene, checks that the arrays have room, and appends a model figure and a mesh of
 * smoke quads to the scene's own meshes. Each update then derives light, figure or smoke, surface
 * projection and fade from the section time. The figure is posed before 18 s and the smoke moves
 * after it, so the two never update in the same frame. The light and the smoke's opacity keep
 * their last value during some intervals, and there they depend on the frames that ran before.
 */
#include "parts/intro.h"
#include "parts/part_log.h"
#include "parts/part_scene.h"
#include "parts/part_memory.h"

#include "animation/mesh_ops.h"
#include "models/model.h"
#include "scene/scene_loader.h"
#include "shell/log.h"
#include "textures/texture.h"
#include "shell/pi.h"

#include <cmath>
#include <cstdio>
#include <cstring>

static const char* const SCENE_FILE = "qor.3ds";
static const float SCENE_LENGTH = 28.0f;
static const char* const FIGURE = "wolfguy.mdl";
static const char* const SURFACES[4] = {"qor01", "qor02", "qor03", "qor04"};
// The figure's standing frame; from 17 s it starts to blend toward the next.
static const int STAND_FRAME = 203;
static const float SMOKE_START = 18.0f;

static const SceneCapacity CAPACITY = {INTRO_MESHES,      INTRO_FACES,       INTRO_VERTICES, INTRO_LIGHTS,
                                       INTRO_CAMERA_KEYS, INTRO_OBJECT_KEYS, 0};

struct IntroPart : PartScene {
    // Set by the first smoke update, which also gives the mesh its vertex and face counts.
    bool smoke_shown;
};

static IntroPart intro;

void intro_check_capacity(const char* scene_name, const SceneCounts* counts, int model_vertices, int model_faces)
{
    // The 2 stands for the figure's mesh and the smoke's. The smoke is counted in full although
    // its mesh starts empty, because add_smoke reserves its space at once.
    const SceneCounts added = {2, model_faces + INTRO_SMOKE_FACES, model_vertices + INTRO_SMOKE_VERTICES,
                               0, 0, 0, 0};
    check_part_room(scene_name, *counts, added, CAPACITY, "the figure and the smoke");
}


void intro_shade_surface(const Mesh* mesh, Vertex* vertices)
{
    for (int i = 0; i < mesh->vertex_count; ++i) {
        Vertex* v = &vertices[mesh->first_vertex + i];
        // The limit itself belongs to the dark side: z = -5 gives -1, z = -4.9 gives -0.2.
        const float level = v->position.z <= -5.0f ? -1.0f : -0.2f;
        v->light[0] = v->light[1] = v->light[2] = level;
    }
}

static void add_figure()
{
    Mesh* mesh = next_part_mesh(&intro, FIGURE);
    mesh->lit = 1;
    mesh->ambient = 0.3f;
    place_model_frame(FIGURE, mesh, intro.vertices, 0.0f, 135, 135, 7.0f, true, true);
    count_part_mesh(&intro, mesh);
}

// Empty until the update shows it; the faces are ready from the start.
static void add_smoke()
{
    Mesh* mesh = next_part_mesh(&intro, "smoke");
    mesh->vertex_count = 0;
    mesh->face_count = 0;
    // The totals are advanced by hand here and below: the mesh reports no vertices or faces yet,
    // but the space for all its quads has to be taken.
    intro.counts.mesh_count += 1;
    const int texture = find_texture("smoke.bmp", true);
    for (int s = 0; s < INTRO_SMOKE_QUADS; ++s) {
        // Two triangles share the diagonal from corner 0 to corner 2 of quad s; for s = 1 they are
        // 4, 6, 5 and 4, 7, 6. The numbers count from the mesh's first vertex, in the order in
        // which intro_place_smoke writes the corners.
        const int corners[2][3] = {{4 * s, 4 * s + 2, 4 * s + 1}, {4 * s, 4 * s + 3, 4 * s + 2}};
        for (const int* v : corners) {
            Face* face = &intro.faces[intro.counts.face_count++];
            std::memcpy(face->v, v, sizeof face->v);
            face->texture = texture;
            face->lit = 0;
            face->flags = 1;
            face->two_sided = 1;
        }
    }
    intro.counts.vertex_count += INTRO_SMOKE_VERTICES;
}

static void log_counts()
{
    const Scene* scene = intro.scene;
    const int values[6] = {scene->mesh_count + 1,         scene->vertex_count,
                           intro.counts.face_count + 16,   scene->light_count,
                           intro.counts.key_count,         intro.counts.camera_key_count};
    log_part_counts("intro", values);
}

void intro_init()
{
    intro = IntroPart{};
    load_part_scene(&intro, SCENE_FILE, CAPACITY, SCENE_LENGTH);
    Scene* scene = intro.scene;
    const ModelFileHeader& figure = part_model(SCENE_FILE, FIGURE).header;
    // Must come before add_figure and add_smoke, which write into the arrays without a check of
    // their own here.
    intro_check_capacity(SCENE_FILE, &intro.counts, figure.num_verts, figure.num_tris);
    if (intro.counts.light_count < 1) fatal_errorf("%s: the scene has no light", SCENE_FILE);

    shade_part_meshes(&intro, 0.1f, 0);
    intro.lights[0].lights_meshes = 1;
    intro.lights[0].glow_size = 0.0f;
    intro.camera->zmax = 200.0f;
    scene->mesh_count = intro.counts.mesh_count;
    for (const char* name : SURFACES) {
        Mesh* mesh = &intro.meshes[find_mesh(scene, name)];
        // Coming after shade_part_meshes, this has the last word on the four surfaces, whose fixed
        // light levels are written just below.
        mesh->lit = 0;
        intro_shade_surface(mesh, intro.vertices);
    }
    add_figure();
    add_smoke();
    // Copied again now that two meshes have been appended; the updates look both up through the
    // scene.
    scene->mesh_count = intro.counts.mesh_count;
    scene->vertex_count = intro.counts.vertex_count;
    build_light_list(scene);
    log_counts();
    keep_part(&intro);
}

Scene* intro_scene() { return intro.scene; }

void intro_set_light(Light* light, float t)
{
    // The intensity climbs with the time and reaches 8 at 8 s, the value from which the second
    // branch starts at 10 s.
    if (t <= 8.0f) {
        const float c = t / 8.0f;
        light->color[0] = light->color[1] = light->color[2] = c;
        light->intensity = t;
    } else if (t > 10.0f && t < 12.0f) {
        // k runs from 0 to 2. Halfway, at 11 s, green is 0.9, blue about 0.83 and the intensity
        // 4.5; close to 12 s they near 0.8, 0.67 and 1, and the last values computed then remain.
        const float k = t - 10.0f;
        light->color[0] = 1.0f;
        light->color[1] = 1.0f - k / 10.0f;
        light->color[2] = 1.0f - k / 6.0f;
        light->intensity = 8.0f - 3.5f * k;
    }
}

float intro_flash(float t)
{
    // Runs from -1 at the start over -0.5 at 4 s to 0. The fade out is quicker and is back at -1
    // at 24 s.
    if (t < 8.0f) return t / 8.0f - 1.0f;
    if (t > 21.0f) return -(t - 21.0f) / 3.0f;
    return 0.0f;
}

static void pose_figure(float t)
{
    Mesh* mesh = &intro.meshes[find_mesh(intro.scene, FIGURE)];
    const int first = t < 17.0f ? STAND_FRAME : STAND_FRAME + 1;
    // Writes the vertices afresh from the model on each call. The scaling, turn and shift below
    // depend on that: applied to last frame's result, the factor 2.4 would compound.
    place_model_frame(FIGURE, mesh, intro.vertices, t, first, STAND_FRAME, 1.0f, false, true);
    scale_mesh(mesh, intro.vertices, 2.4f, 2.4f, 2.4f);
    rotate_mesh(mesh, intro.vertices, 0.0f, 1.0f, 0.0f, PI);
    translate_mesh(mesh, intro.vertices, 0.0f, -55.0f, 84.0f);
    // Comes last so that the normals match the scaled and turned figure.
    compute_normals(mesh, intro.vertices);
}

void intro_place_smoke(const Mesh* smoke, Vertex* vertices, float t)
{
    // T drives the wobble and F, the seconds since the smoke began, the drift. Positions depend on
    // t alone, so skipped frames leave no trace.
    const double T = t, F = t - SMOKE_START;
    for (int s = 0; s < INTRO_SMOKE_QUADS; ++s) {
        const double a = s + 3, b = s + 2;
        // Corners 0 and 1 form one edge, 2 and 3 the other, and both widen with F. For quad 0 one
        // second in, a is 3 and b is 2: without the wobble y is 41.5, 38.5, 38.5, 41.5 and z is
        // 76, 77, 71, 71. Higher quads drift faster, and s inside the sines keeps them out of
        // step.
        const double y[4] = {40 + 0.5 * F * a + 2 * std::sin(1.3 * T + 2.0326 + s),
                             40 - 0.5 * F * a + 1.3 * std::sin(2.6 * T + s),
                             40 - 0.75 * F * b + 2.3 * std::cos(3.1 * T + s),
                             40 + 0.75 * F * b + 3.1 * std::sin(1.7 * T + 53 + s)};
        const double z[4] = {79 - F * a + 2 * std::sin(2.3 * T + 42.235973 + s),
                             80 - F * a + 1.7 * std::cos(2.7 * T + 0.2365 + s),
                             75 - 2 * F * b + 2.7 * std::sin(0.7 * T + 0.523 + s),
                             75 - 2 * F * b + 2.1 * std::cos(1.3 * T + 1.32698 + s)};
        const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int c = 0; c < 4; ++c) {
            Vertex* v = &vertices[smoke->first_vertex + 4 * s + c];
            // Each quad has its own x, from 3.0 for the first to 4.4 for the eighth, so they lie
            // in separate layers.
            v->position = {static_cast<float>(s) / 5.0f + 3.0f, static_cast<float>(y[c]), static_cast<float>(z[c])};
            v->light[0] = v->light[1] = v->light[2] = 1.0f;
            v->uv[0] = uv[c][0];
            v->uv[1] = uv[c][1];
        }
    }
}

void intro_set_smoke_alpha(Mesh* smoke, float t, bool first_shown)
{
    float alpha;
    // Gives 0.2 at 18.2 s. The fall after 19 s is slower: 0.2 again at 21 s and 0 at 23 s.
    if (t < 18.4f) {
        alpha = t - SMOKE_START;
    } else if (t > 19.0f) {
        alpha = 0.4f - (t - 19.0f) / 10.0f;
    } else if (first_shown) {
        // The rise was not seen; hold where it would have ended.
        alpha = 0.4f;
    } else {
        return;
    }
    for (int f = 0; f < INTRO_SMOKE_FACES; ++f) smoke->faces[f].alpha = alpha;
}

static void update_smoke(float t)
{
    Mesh* smoke = &intro.meshes[find_mesh(intro.scene, "smoke")];
    const bool first = !intro.smoke_shown;
    // A jump in time may make this happen at any t after the start, so intro_set_smoke_alpha is
    // told about it.
    if (first) {
        smoke->vertex_count = INTRO_SMOKE_VERTICES;
        smoke->face_count = INTRO_SMOKE_FACES;
        intro.smoke_shown = true;
    }
    intro_place_smoke(smoke, intro.vertices, t);
    intro_set_smoke_alpha(smoke, t, first);
}

void intro_project_surface(const Mesh* mesh, Vertex* vertices, const Camera* camera)
{
    // Before the first render the camera still sits at the origin, and the
    // projection has no scale to take from it.
    if (camera->position.z == 0.0f) return;
    const float a = camera->direction.x / 50.0f;
    const float b = -camera->direction.y / 50.0f;
    // The scale shrinks as the camera moves away in z: at z = -20 it is 1, at z = -100 it is 0.2.
    // With a scale of 1, x from -73 to 95 spans one full width of the picture.
    const float c = -20.0f / camera->position.z;
    for (int i = 0; i < mesh->vertex_count; ++i) {
        Vertex* v = &vertices[mesh->first_vertex + i];
        v->uv[0] = a + (v->position.x + 73.0f) / 168.0f * c;
        v->uv[1] = (b + v->position.y / 75.0f) * c + 0.2f;
    }
}

void intro_update(float t)
{
    intro_set_light(&intro.lights[0], t);
    // Both tests are strict, so a frame at exactly 18 s moves neither. From then on the figure
    // keeps its last pose.
    if (t < SMOKE_START) pose_figure(t);
    if (t > SMOKE_START) update_smoke(t);
    for (const char* name : SURFACES)
        intro_project_surface(&intro.meshes[find_mesh(intro.scene, name)], intro.vertices, intro.camera);
    intro.camera->flash = intro_flash(t);
}
