/*
 * Set-up loads the scene, finds its meshes by name, checks their sizes and stores a rest direction
 * per blob vertex. Each update rebuilds the blob from those directions and the section time, so
 * its shape cannot drift from frame to frame. The order within an update matters: the blob's new
 * positions and normals feed the slide projection, and its positions feed the shadow. One sideways
 * shift is computed per frame and handed to blob, wall and beam, so the picture moves on all three
 * together.
 */
#include "parts/greez.h"
#include "parts/part_log.h"
#include "parts/part_scene.h"
#include "parts/part_memory.h"

#include "animation/mesh_ops.h"
#include "render/faces.h"
#include "scene/scene_loader.h"
#include "shell/frame.h"
#include "shell/log.h"
#include "shell/random.h"
#include "textures/texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

const char* const slide_names[GREEZ_SLIDES] = {"greez1.bmp", "greez2.bmp", "greez3.bmp", "greez4.bmp",
                                               "greez5.bmp"};

struct GreezPart : PartScene {
    vec3* rest;        // one unit direction per blob vertex
    int wall;
    int beam;
    int shadow;
    // The period whose picture is on the meshes now. The zero set by greez_init agrees with the
    // first slide it shows, so period 0 needs no switch.
    int picture_period;
};

GreezPart greez;

Mesh* mesh_at(int index) { return &greez.scene->meshes[index]; }
// i counts from the mesh's own first vertex. The meshes share one vertex array, so an i past
// vertex_count lands in another mesh.
Vertex* vertex_of(const Mesh* mesh, int i) { return &greez.scene->vertices[mesh->first_vertex + i]; }

void load_greez_scene()
{
    load_part_scene(&greez, GREEZ_SCENE_FILE,
                    {GREEZ_MESHES, GREEZ_FACES, GREEZ_VERTICES, GREEZ_LIGHTS, GREEZ_CAMERA_KEYS,
                     GREEZ_OBJECT_KEYS, 0},
                    30.0f);
}

// The update writes the lightning light, four wall corners and one shadow
// vertex per blob vertex: a file without them would have it write into
// other meshes or past the arrays.
void check_greez_scene()
{
    const Scene* scene = greez.scene;
    if (scene->mesh_count < 1) fatal_errorf("%s has no meshes; the blob must be the first", GREEZ_SCENE_FILE);
    if (scene->light_count < 2)
        fatal_errorf("%s has %d lights; the part needs 2 (the projector and the lightning)", GREEZ_SCENE_FILE,
                     scene->light_count);
    const Mesh* wall = mesh_at(greez.wall);
    if (wall->vertex_count < 4)
        fatal_errorf("%s: the wall has %d vertices; its first four must be its corners", GREEZ_SCENE_FILE,
                     wall->vertex_count);
    const int blob = mesh_at(0)->vertex_count, shadow = mesh_at(greez.shadow)->vertex_count;
    if (shadow < blob)
        fatal_errorf("%s: the shadow has %d vertices, fewer than the blob's %d", GREEZ_SCENE_FILE, shadow, blob);
}

// The shadow is a copy of the wall's stone without the projection; its
// normals face the room like the wall's.
void set_up_shadow()
{
    const Mesh* shadow = mesh_at(greez.shadow);
    const int stone = find_texture(GREEZ_STONE_TEXTURE, true);
    for (int i = 0; i < shadow->vertex_count; ++i) vertex_of(shadow, i)->normal = {0.0f, 0.0f, 1.0f};
    for (int f = 0; f < shadow->face_count; ++f) shadow->faces[f].texture = stone;
}

// Takes the blob to be a sphere of radius 100 around (0, 0, 200): a vertex at (0, 100, 200) gives
// (0, 1, 0). Has to run before the first wobble_blob, which overwrites the positions read here.
void remember_rest_directions()
{
    const Mesh* blob = mesh_at(0);
    greez.rest = new vec3[std::max(blob->vertex_count, 1)];
    for (int i = 0; i < blob->vertex_count; ++i) {
        const vec3 p = vertex_of(blob, i)->position;
        greez.rest[i] = {p.x / 100.0f, p.y / 100.0f, (p.z - 200.0f) / 100.0f};
    }
}

// Blob and wall get the picture as an overlay on top of their own texture, while the beam carries
// it as its base texture.
void show_picture(int texture)
{
    for (int m : {0, greez.wall}) {
        const Mesh* mesh = mesh_at(m);
        for (int f = 0; f < mesh->face_count; ++f) {
            mesh->faces[f].overlay = 1;
            mesh->faces[f].overlay_texture = texture;
        }
    }
    const Mesh* beam = mesh_at(greez.beam);
    for (int f = 0; f < beam->face_count; ++f) beam->faces[f].texture = texture;
}

// The beam is not lit: it fades from black at the projector (its first
// half) to the picture's colours where it meets the wall.
void set_up_beam(int picture)
{
    Mesh* beam = mesh_at(greez.beam);
    beam->lit = 0;
    for (int f = 0; f < beam->face_count; ++f) {
        beam->faces[f].alpha = 0.3f;
        beam->faces[f].flags = FACE_ADDITIVE;
        beam->faces[f].texture = picture;
    }
    const int h = beam->vertex_count / 2;
    for (int j = 0; j < 2 * h; ++j) {
        const float level = j < h ? -1.0f : 0.0f;
        std::fill(vertex_of(beam, j)->light, vertex_of(beam, j)->light + 3, level);
    }
}

int picture_texture(int period)
{
    // The range test keeps negative periods as well as those past the last slide from indexing
    // slide_names.
    if (period >= 0 && period < GREEZ_SLIDES) return find_texture(slide_names[period], false);
    return find_texture(GREEZ_AFTER_SLIDES, true);
}

void switch_picture(float t)
{
    const int period = greez_picture_period(t);
    if (period == greez.picture_period) return;
    greez.picture_period = period;
    show_picture(picture_texture(period));
}

void flash_lightning()
{
    Light* lights = greez.scene->lights;
    // Pinned before greez_update reads this position as the projector's, so both projections see
    // height 0.
    lights[0].position.y = 0.0f;
    const int r = demo_rand();
    // The divisor is at least 1, so the remainder is always defined. At 0.04 s a frame it is 12,
    // and about one draw in twelve lights the flash; the next frame draws again.
    lights[1].intensity = r % greez_lightning_divisor(frame_delta()) == 0 ? 20.0f : 0.0f;
}

// The angles of a rest direction that the ripples run over.
void ripple_angles(vec3 d, float* a, float* b)
{
    *a = 0.0f;
    // A direction straight up or down keeps a at 0. For the others the clamp matters: a z rounded
    // slightly past 1 would make acos return NaN and spoil the vertex.
    if (d.x != 0.0f || d.z != 0.0f) {
        *a = -2.0f * std::acos(std::clamp(d.z, -1.0f, 1.0f));
        if (d.x > 0.0f) *a = -*a;
    }
    *b = std::atan(-d.y) * -2.0f;
    if (d.z > 0.0f) *b = -*b;
}

// Three sines of amplitude 10 and a fine one of 0.2 swing the radius around 60, so r stays between
// 29.8 and 90.2 and the surface cannot pass through its centre. The blob is rebuilt around z 250,
// although its rest directions were measured around z 200.
void wobble_blob(float t)
{
    const Mesh* blob = mesh_at(0);
    for (int i = 0; i < blob->vertex_count; ++i) {
        const vec3 d = greez.rest[i];
        float a, b;
        ripple_angles(d, &a, &b);
        const float w = 10.0f * (std::sin(0.9f * t + 1.3f * a - 1.7f * b) + std::sin(1.3f * t + 1.1f * a + 1.1f * b) +
                                 std::sin(1.1f * t - 0.5f * a - 0.7f * b)) +
                        std::sin(0.3f * t + 10.0f * a + 8.0f * b) / 5.0f;
        const float r = w + 60.0f;
        vertex_of(blob, i)->position = {r * d.x, r * d.y, r * d.z + 250.0f};
    }
    // project_onto_blob compares these normals with the direction to the projector, so they must
    // follow the new positions.
    compute_normals(blob, greez.scene->vertices);
}

float length_of(vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Texture coordinates of the slide as the projector at p throws it onto v;
// a point level with the projector keeps its old ones.
void project_slide(Vertex* v, vec3 p, float shift, float lift)
{
    const vec3 d = {v->position.x - p.x, v->position.y - p.y, v->position.z - p.z};
    if (d.z == 0.0f) return;
    // Before shift and lift, a point straight ahead of the projector gets 0.5, the middle of the
    // picture. One that lies a third of its depth to the side reaches an edge, since 1/3 * 1.5 =
    // 0.5.
    v->uv2[0] = (-d.x / d.z) * 1.5f + 0.5f - shift;
    v->uv2[1] = (-d.y / d.z) * 1.5f + 0.5f + lift;
}

// The picture is brightest where the surface faces the projector.
void project_onto_blob(vec3 p, float shift)
{
    const Mesh* blob = mesh_at(0);
    for (int i = 0; i < blob->vertex_count; ++i) {
        Vertex* v = vertex_of(blob, i);
        project_slide(v, p, shift, 0.0f);
        const vec3 to_light = {p.x - v->position.x, p.y - v->position.y, p.z - v->position.z};
        const float l = length_of(to_light), n = length_of(v->normal);
        // With a zero length there is no angle to take; skipping avoids the division by zero and
        // leaves the vertex its previous brightness.
        if (l == 0.0f || n == 0.0f) continue;
        const float cosine =
            (to_light.x * v->normal.x + to_light.y * v->normal.y + to_light.z * v->normal.z) / (l * n);
        // Turns the angle into a linear falloff: f is 1 head-on, 0.5 at 45 degrees and 0 from 90
        // degrees on, which makes overlay_add 2, 0.5 and -1.
        const float f = std::max(
            1.0f - 2.0f * std::acos(std::clamp(cosine, -1.0f, 1.0f)) / std::numbers::pi_v<float>, 0.0f);
        v->overlay_add = 3.0f * f - 1.0f;
    }
}

void project_onto_wall(vec3 p, float shift)
{
    const Mesh* wall = mesh_at(greez.wall);
    for (int i = 0; i < 4; ++i) {
        Vertex* v = vertex_of(wall, i);
        project_slide(v, p, shift, 0.2f);
        v->overlay_add = 0.3f;
    }
}

void map_beam(float shift)
{
    const Mesh* beam = mesh_at(greez.beam);
    // Vertices j and j + h are the two ends of one line along the beam. Both take the coordinates
    // worked out at the first end, so a colour runs unchanged along that line. Before the shift, x
    // from -250 to 250 covers u from 0 to 1.
    const int h = beam->vertex_count / 2;
    for (int j = 0; j < h; ++j) {
        const vec3 p = vertex_of(beam, j)->position;
        const float u = (p.x + 250.0f) / 500.0f - shift, v = 1.0f - (p.y + 300.0f) / 400.0f;
        for (Vertex* corner : {vertex_of(beam, j), vertex_of(beam, j + h)}) {
            corner->uv[0] = u;
            corner->uv[1] = v;
        }
    }
}

// The blob flattened onto the wall, a little larger and lower, its stone
// lined up with the wall's.
void cast_shadow()
{
    const Mesh* blob = mesh_at(0);
    const Mesh* shadow = mesh_at(greez.shadow);
    for (int i = 0; i < blob->vertex_count; ++i) {
        const vec3 p = vertex_of(blob, i)->position;
        Vertex* s = vertex_of(shadow, i);
        // Scaling about y 70 keeps that height in place and pushes lower points down: y 0 lands at
        // -49. The texture coordinates below come from the resulting position, so the stone stays
        // still while the outline moves.
        s->position = {1.7f * p.x, (p.y - 70.0f) * 1.7f + 70.0f, 5.0f};
        s->uv[0] = (s->position.x + 300.0f) / 500.0f;
        s->uv[1] = -(s->position.y + 200.0f) / 400.0f;
    }
}

} // namespace

float greez_slide_shift(float t)
{
    // Both sides of a turn approach -1.5: at 5.75 s and at 6.25 s the shift is -0.75. The picture
    // is therefore exchanged while it is pushed furthest out, and returns from the same side.
    const float phase = std::fmod(t, 6.0f);
    if (phase < 0.5f) return (phase - 0.5f) * 3.0f;
    if (phase > 5.5f) return (5.5f - phase) * 3.0f;
    return 0.0f;
}

int greez_picture_period(float t)
{
    return static_cast<int>(t / 6.0f);
}

int greez_lightning_divisor(float frame_seconds)
{
    const float n = 0.5f / frame_seconds;
    // Written as a negated test so that NaN also ends at 1. A frame time of 0 makes n infinite and
    // takes the cap below, because converting a float too large for int is undefined.
    if (!(n >= 1.0f)) return 1;
    return n < 1e6f ? static_cast<int>(n) : 1000000;
}

void greez_init()
{
    greez = GreezPart{};
    load_greez_scene();
    greez.wall = find_mesh(greez.scene, "wall");
    greez.beam = find_mesh(greez.scene, "beam");
    greez.shadow = find_mesh(greez.scene, "shadow");
    // Needs the mesh indices found just above, and must pass before the steps below write to the
    // second light and the shadow.
    check_greez_scene();
    Light* lightning = &greez.scene->lights[1];
    lightning->lights_meshes = 1;
    lightning->glow_size = 0.0f;
    lightning->color[0] = 0.07f, lightning->color[1] = 0.08f, lightning->color[2] = 0.1f;
    shade_part_meshes(&greez, 0.3f, 1);
    set_up_shadow();
    remember_rest_directions();
    const int first_slide = find_texture(slide_names[0], false);
    show_picture(first_slide);
    set_up_beam(first_slide);
    greez.scene->face_flags = FACE_LIGHT_PASS;
    greez.scene->trail = 1.0f;
    greez.scene->camera->zmax = 2000.0f;
    build_light_list(greez.scene);
    for (const char* name : slide_names) find_texture(name, false);
    // Loaded now: after start-up the archive is closed.
    find_texture(GREEZ_AFTER_SLIDES, true);
    log_part_counts("greez", &greez);
    keep_part(&greez);
}

Scene* greez_scene() { return greez.scene; }

void greez_update(float t)
{
    const float shift = greez_slide_shift(t);
    switch_picture(t);
    flash_lightning();
    wobble_blob(t);
    const vec3 projector = greez.scene->lights[0].position;
    project_onto_blob(projector, shift);
    project_onto_wall(projector, shift);
    map_beam(shift);
    cast_shadow();
    // The closing fade: -0.5 at 29 s and -1 at 30 s.
    if (t > 28.0f) greez.scene->camera->flash = (28.0f - t) / 2.0f;
}
