#include "parts/oil.h"
#include "parts/part_log.h"
#include "parts/part_scene.h"

#include "animation/mesh_ops.h"
#include "models/model.h"
#include "scene/scene_loader.h"
#include "shell/frame.h"
#include "shell/log.h"
#include "shell/random.h"
#include "textures/texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

static const char* const SCENE_FILE = "oilroom.3ds";
static const char* const FIGURE_MODEL = "messiah.mdl";
static const float PI = 3.1415926536f;
static const float HALF_PI = 1.5707963268f;
static const float POOL_SIZE = 300.0f;

OilState oil_state;

static PartScene oil;

namespace {

void set_rgb(float* color, float r, float g, float b)
{
    color[0] = r;
    color[1] = g;
    color[2] = b;
}

int rand_offset(int modulo, int shift)
{
    return demo_rand() % modulo - shift;
}

// What the file leaves room for: the pool surface, the figure and the
// lights the part adds all come after the file's own records.
void check_capacity(const Model* figure)
{
    const int grid_vertices = OIL_GRID * OIL_GRID;
    const int grid_faces = (OIL_GRID - 1) * (OIL_GRID - 1) * 2;
    const int vertex_need = oil.counts.vertex_count + figure->header.num_verts + grid_vertices;
    const int face_need = oil.counts.face_count + figure->header.num_tris + grid_faces;
    if (oil.counts.light_count != 1)
        fatal_errorf("%s: %d lights; the oil room needs exactly one", SCENE_FILE, oil.counts.light_count);
    if (oil.counts.mesh_count + 2 > OIL_MAX_MESHES)
        fatal_errorf("%s: %d meshes and the part's 2 do not fit into %d", SCENE_FILE, oil.counts.mesh_count,
                     OIL_MAX_MESHES);
    if (vertex_need > OIL_MAX_VERTICES)
        fatal_errorf("%s: %d vertices with the figure and the pool do not fit into %d", SCENE_FILE, vertex_need,
                     OIL_MAX_VERTICES);
    if (face_need > OIL_MAX_FACES)
        fatal_errorf("%s: %d faces with the figure and the pool do not fit into %d", SCENE_FILE, face_need,
                     OIL_MAX_FACES);
    if (figure->header.num_verts <= OIL_HAND_VERTEX)
        fatal_errorf("%s has %d vertices: no hand vertex %d", FIGURE_MODEL, figure->header.num_verts,
                     OIL_HAND_VERTEX);
}

void set_up_room()
{
    for (int m = 0; m < oil.counts.mesh_count; ++m) {
        Mesh* mesh = &oil.meshes[m];
        compute_normals(mesh, oil.vertices);
        mesh->lit = 1;
        mesh->ambient = 0.3f;
        for (int f = 0; f < mesh->face_count; ++f) mesh->faces[f].lit = 0;
    }
    oil.meshes[find_mesh(oil.scene, "tunnel01")].lit = 0;

    Light* light = &oil.lights[0];
    light->position.y = -20.0f;
    light->lights_meshes = 1;
    light->glow_size = 0.0f;
    light->intensity = 1.0f;
    light->range_full = 150.0f;
    light->range_end = 230.0f;

    char name[16];
    for (int k = 0; k < OIL_FRAGMENTS; ++k) {
        std::snprintf(name, sizeof name, "Fragment%02d", k + 1);
        const int m = find_mesh(oil.scene, name);
        oil_state.fragment_mesh[k] = m;
        for (int f = 0; f < oil.meshes[m].face_count; ++f) oil.meshes[m].faces[f].two_sided = 1;
    }
}

void set_up_motes_and_ball()
{
    for (int i = 1; i <= OIL_MOTES; ++i) {
        Light* mote = &oil.lights[i];
        mote->lights_meshes = 0;
        mote->glow_size = 5.0f;
        mote->intensity = 0.0f;
        mote->flare_strength = 0.0f;
        mote->flare_texture = demo_rand() % 4 + 4;
        mote->position.x = static_cast<float>(rand_offset(300, 150));
        mote->position.y = static_cast<float>(demo_rand() % 250);
        mote->position.z = static_cast<float>(rand_offset(300, 150));
    }
    oil.counts.light_count += OIL_MOTES;
    for (int i = 0; i < OIL_BALL_LIGHTS; ++i) {
        Light* flare = &oil.lights[OIL_FIRST_BALL_LIGHT + i];
        flare->glow_size = 0.0f;
        flare->intensity = 0.0f;
        flare->flare_strength = 0.0f;
        flare->lights_meshes = 0;
    }
    oil.counts.light_count += OIL_BALL_LIGHTS;
}

void add_figure()
{
    const int m = oil.counts.mesh_count;
    Mesh* figure = &oil.meshes[m];
    std::strcpy(figure->name, FIGURE_MODEL);
    figure->first_vertex = oil.counts.vertex_count;
    figure->faces = oil.faces + oil.counts.face_count;
    figure->lit = 1;
    figure->ambient = 0.3f;
    place_model_frame(FIGURE_MODEL, figure, oil.vertices, 0.0f, 0, 39, 7.0f, true, true);
    oil_state.figure_mesh = m;
    oil.counts.mesh_count += 1;
    oil.counts.vertex_count += figure->vertex_count;
    oil.counts.face_count += figure->face_count;
}

void set_up_embers()
{
    oil_state.ember_light = oil.counts.light_count;
    for (int i = 0; i < OIL_EMBERS; ++i) {
        Light* ember = &oil.lights[oil.counts.light_count + i];
        ember->glow_size = 2.0f;
        ember->intensity = 0.0f;
        ember->flare_strength = 1.0f;
        ember->lights_meshes = 0;
        ember->flare_texture = 0;
        set_rgb(ember->color, 1.0f, static_cast<float>(demo_rand() % 100) / 100.0f, 0.0f);
    }
    Light* hand = &oil.lights[oil.counts.light_count + OIL_EMBERS];
    set_rgb(hand->color, 1.0f, 0.6f, 0.2f);
    hand->lights_meshes = 1;
    hand->glow_size = 0.0f;
    hand->range_full = 80.0f;
    hand->range_end = 200.0f;
    oil.counts.light_count += OIL_EMBERS + 1;
}

// The oil surface: a grid over the pool at height 0, two triangles per cell.
void add_surface()
{
    const int m = oil.counts.mesh_count;
    Mesh* surface = &oil.meshes[m];
    init_mesh(surface);
    std::strcpy(surface->name, "surface");
    surface->faces = oil.faces + oil.counts.face_count;
    surface->first_vertex = oil.counts.vertex_count;
    surface->lit = 0;
    for (int j = 0; j < OIL_GRID; ++j)
        for (int i = 0; i < OIL_GRID; ++i) {
            Vertex* v = &oil.vertices[surface->first_vertex + OIL_GRID * j + i];
            const float step = static_cast<float>(OIL_GRID - 1);
            v->position = {(static_cast<float>(i) / step - 0.5f) * POOL_SIZE, 0.0f,
                           (static_cast<float>(j) / step - 0.5f) * POOL_SIZE};
            set_rgb(v->light, 0.0f, 0.0f, 0.0f);
        }
    const int texture = find_texture("oil.bmp", true);
    int f = 0;
    for (int j = 0; j < OIL_GRID - 1; ++j)
        for (int i = 0; i < OIL_GRID - 1; ++i) {
            const int a = OIL_GRID * j + i, b = OIL_GRID * (j + 1) + i;
            const int corners[2][3] = {{a, b + 1, b}, {a, a + 1, b + 1}};
            for (const auto& c : corners) {
                Face* face = &surface->faces[f++];
                face->v[0] = c[0];
                face->v[1] = c[1];
                face->v[2] = c[2];
                face->texture = texture;
                face->lit = 0;
            }
        }
    surface->vertex_count = OIL_GRID * OIL_GRID;
    surface->face_count = f;
    oil_state.surface_mesh = m;
    oil.counts.mesh_count += 1;
    oil.counts.vertex_count += surface->vertex_count;
    oil.counts.face_count += surface->face_count;
}

void log_counts()
{
    const int values[6] = {oil.counts.mesh_count, oil.counts.vertex_count, oil.counts.face_count,
                           oil.counts.light_count, oil.counts.key_count, oil.counts.camera_key_count};
    log_part_counts("oil", values);
}

} // namespace

void oil_init()
{
    oil_state = {};
    oil_state.ball_height = 235.0f;
    load_part_scene(&oil, SCENE_FILE,
                    {OIL_MAX_MESHES, OIL_MAX_FACES, OIL_MAX_VERTICES, OIL_MAX_LIGHTS, OIL_MAX_CAMERA_KEYS,
                     OIL_MAX_KEYS, 0},
                    25.0f);
    const int model = find_model(FIGURE_MODEL);
    if (model < 0) fatal_errorf("%s is not loaded", FIGURE_MODEL);
    check_capacity(&models[model]);

    set_up_room();
    set_up_motes_and_ball();
    add_figure();
    set_up_embers();
    add_surface();

    oil.counts.light_count = OIL_MAX_LIGHTS;
    publish_part_counts(&oil);
    oil.scene->fog_density = 1.7f;
    oil.scene->fog_color[0] = 0.4f;
    oil.scene->fog_color[1] = 0.1f;
    oil.scene->fog_color[2] = 0.1f;
    oil.scene->trail = 1.0f;
    oil.camera->zmax = 800.0f;
    build_light_list(oil.scene);
    log_counts();
}

Scene* oil_scene() { return oil.scene; }

// ---- The rules of one frame ----

int oil_mote_limit(int limit, float t)
{
    if (t > 21.0f) limit = std::min(static_cast<int>((t - 21.0f) * 80.0f), static_cast<int>(OIL_MOTES));
    if (t > 36.0f) limit = std::max(static_cast<int>(OIL_MOTES) - static_cast<int>((t - 36.0f) * 60.0f), 0);
    return limit;
}

namespace {

struct WalkStretch {
    float from;
    int first_frame, last_frame;
    float rate;
};

// The figure's moves: walking in along three stretches, turning and waving,
// standing, pointing as the head goes, then standing on.
const WalkStretch FIGURE_STRETCHES[] = {
    {0.0f, 40, 45, 4.0f},   {5.0f, 40, 45, 4.0f},  {7.5f, 40, 45, 4.0f},   {10.0f, 112, 122, 4.0f},
    {11.5f, 0, 39, 6.0f},   {20.0f, 123, 133, 12.0f}, {20.75f, 20, 39, 4.0f},
};

struct Placement {
    float angle;
    vec3 offset;
};

Placement figure_placement(float t)
{
    if (t < 5.0f) return {3.9269907f, {88.0f + 16.6f * t, 2.0f, 302.0f - 14.8f * t}};
    if (t < 7.5f) {
        const float s = t - 5.0f;
        return {3.926990817f - s / 10.0f * PI, {171.0f + s * 18.0f, 2.0f, 228.0f - s * 35.0f}};
    }
    if (t < 10.0f) {
        const float s = t - 7.5f;
        return {PI - s / 10.0f * PI, {216.0f - s * 14.4f, 2.0f, 140.5f - s * 25.0f}};
    }
    if (t < 11.5f) return {2.3561944902f - (t - 10.0f) / 6.0f * PI, {180.0f, 2.0f, 78.0f}};
    return {1.5707964f, {180.0f, 2.0f, 78.0f}};
}

void pose_figure(float t)
{
    const Mesh* figure = &oil.meshes[oil_state.figure_mesh];
    const WalkStretch* stretch = &FIGURE_STRETCHES[0];
    for (const WalkStretch& s : FIGURE_STRETCHES)
        if (t >= s.from) stretch = &s;
    place_model_frame(FIGURE_MODEL, &oil.meshes[oil_state.figure_mesh], oil.vertices, t, stretch->first_frame,
                      stretch->last_frame, stretch->rate, false, true);
    const Placement place = figure_placement(t);
    rotate_mesh(figure, oil.vertices, 0.0f, 1.0f, 0.0f, place.angle);
    translate_mesh(figure, oil.vertices, place.offset.x, place.offset.y, place.offset.z);
    compute_normals(figure, oil.vertices);
}

vec3 hand_position()
{
    return oil.vertices[oil.meshes[oil_state.figure_mesh].first_vertex + OIL_HAND_VERTEX].position;
}

vec3 near_hand()
{
    const vec3 p = hand_position();
    vec3 q;
    q.x = p.x + static_cast<float>(demo_rand() % 100) / 15.0f - 5.0f;
    q.y = p.y + static_cast<float>(demo_rand() % 100) / 15.0f - 5.0f;
    q.z = p.z + static_cast<float>(demo_rand() % 100) / 15.0f - 5.0f;
    return q;
}

// Sparks drift up from the figure's hand and die out while its head is on.
void update_embers(float t, float d)
{
    Light* embers = &oil.lights[oil_state.ember_light];
    Light* hand = &embers[OIL_EMBERS];
    if (t >= 21.0f) {
        for (int i = 0; i <= OIL_EMBERS; ++i) {
            embers[i].intensity = 0.0f;
            embers[i].position.y = -500.0f;
        }
        return;
    }
    for (int i = 0; i < OIL_EMBERS; ++i) {
        Light* ember = &embers[i];
        ember->color[1] -= d * 1.5f;
        ember->flare_strength = ember->color[1];
        ember->position.y += d * 20.0f;
        if (ember->color[1] < 0.0f) {
            ember->position = near_hand();
            ember->color[1] = 1.0f - static_cast<float>(demo_rand() % 10) / 40.0f;
        }
    }
    hand->position = near_hand();
    hand->intensity = static_cast<float>(demo_rand() % 100) / 70.0f;
}

struct FragmentFall {
    float start;      // the fall begins after this time
    float delay;      // y(t) = 354 - (t - start + delay)(t - start) * factor
    float factor;
    vec3 axis;
    int row, column;  // the cell of the surface it hits
    float strength;
};

const FragmentFall FRAGMENT_FALLS[OIL_FRAGMENTS] = {
    {12.0f, 5.0f, 16.0f, {0.3f, -0.9f, 0.2f}, 8, 11, 1.0f},
    {13.0f, 5.0f, 15.0f, {0.2f, 0.0f, -0.7f}, 7, 13, 1.0f},
    {15.0f, 5.0f, 14.0f, {-0.3f, 0.4f, 0.7f}, 11, 10, 3.0f},
    {12.7f, 5.0f, 17.0f, {0.7f, -0.5f, -0.3f}, 11, 9, 1.5f},
    {13.5f, 5.0f, 13.0f, {-0.5f, 0.3f, 0.0f}, 10, 7, 1.0f},
};

void drop_fragments(float t, float d)
{
    for (int k = 0; k < OIL_FRAGMENTS; ++k) {
        const FragmentFall& fall = FRAGMENT_FALLS[k];
        if (!(t > fall.start)) continue;
        Mesh* mesh = &oil.meshes[oil_state.fragment_mesh[k]];
        const float y = 354.0f - (t - fall.start + fall.delay) * (t - fall.start) * fall.factor;
        translate_mesh(mesh, oil.vertices, 0.0f, y - mesh->pivot.y, 0.0f);
        center_pivot(mesh, oil.vertices);
        rotate_mesh(mesh, oil.vertices, fall.axis.x, fall.axis.y, fall.axis.z, d);
    }
}

void splash(float* velocity)
{
    for (int k = 0; k < OIL_FRAGMENTS; ++k) {
        const FragmentFall& fall = FRAGMENT_FALLS[k];
        if (!oil_in_splash_band(oil.meshes[oil_state.fragment_mesh[k]].pivot.y)) continue;
        const int cell = fall.row * OIL_GRID + fall.column;
        velocity[cell] -= fall.strength;
        velocity[cell - 1] -= 0.4f;
        velocity[cell + 1] -= 0.4f;
        velocity[cell - OIL_GRID] -= 0.4f;
        velocity[cell + OIL_GRID] -= 0.4f;
    }
}

// The calm surface shows the centre texel of the oil picture; a slope
// slides the picture across it.
void map_surface_normals(const Mesh* surface)
{
    compute_normals(surface, oil.vertices);
    for (int i = 0; i < surface->vertex_count; ++i) {
        Vertex* v = &oil.vertices[surface->first_vertex + i];
        const vec3 n = v->normal;
        const float l = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z) * 3.0f;
        v->uv[0] = l > 0.0f ? n.x / l + 0.5f : 0.5f;
        v->uv[1] = l > 0.0f ? n.z / l + 0.5f : 0.5f;
    }
}

void rebirth_mote(Light* mote, int i, int limit)
{
    const bool climber = i % 4 == 0;
    mote->position.x = static_cast<float>(rand_offset(300, 150));
    mote->position.y -= climber ? 250.0f : 120.0f;
    if (i % 32 == 0 && i <= limit && oil_state.gathered < OIL_MAX_GATHERED) oil_state.gathered += 1;
    mote->position.z = static_cast<float>(rand_offset(300, 150));
    set_rgb(mote->color, 1.0f, 1.0f, 0.0f);
    mote->flare_strength = 0.0f;
    mote->flare_texture = demo_rand() % 4 + 4;
}

// Up the wall nearest to the mote and over in an arch to the centre axis,
// which it reaches at height 250.
void climb_mote(Light* mote, float d)
{
    vec3* p = &mote->position;
    mote->flare_texture = 0;
    set_rgb(mote->color, 1.0f, 1.0f, 1.0f);
    p->y += d * 100.0f;
    const float c = std::sin((p->y - 120.0f) / 260.0f * PI + HALF_PI) * 150.0f;
    if (std::fabs(p->z) < std::fabs(p->x))
        p->x = p->x < 0.0f ? -c : c;
    else
        p->z = p->z < 0.0f ? -c : c;
    mote->flare_strength = 4.0f - p->y / 30.0f;
}

void rise_mote(Light* mote, float d)
{
    vec3* p = &mote->position;
    p->y += d * 120.0f;
    mote->color[1] = (150.0f - p->y) / 150.0f;
    mote->flare_strength = p->y < 45.0f ? p->y / 45.0f : 1.0f - p->y / 100.0f;
    p->x += static_cast<float>(demo_rand() % 100) / 33.3f - 1.5f;
    p->z += static_cast<float>(demo_rand() % 100) / 33.3f - 1.5f;
}

void update_motes(float d)
{
    const int limit = oil_state.mote_limit;
    for (int i = 1; i <= OIL_MOTES; ++i) {
        Light* mote = &oil.lights[i];
        mote->glow_size = 5.0f;
        const float y = mote->position.y;
        const bool climber = i % 4 == 0;
        if (y > 250.0f || (y > 120.0f && !climber))
            rebirth_mote(mote, i, limit);
        else if (y > 120.0f)
            climb_mote(mote, d);
        else
            rise_mote(mote, d);
    }
    for (int i = 1; i <= OIL_MOTES; ++i) oil.lights[i].glow_size = i <= limit ? 5.0f : 0.0f;
}

} // namespace

void oil_move_head(const Mesh* figure, Vertex* vertices_of_scene, float t)
{
    if (t < 20.0f) return;
    const float s = t - 20.0f;
    for (int i = 0; i < figure->vertex_count; ++i) {
        Vertex* v = &vertices_of_scene[figure->first_vertex + i];
        const bool head = v->uv[0] > 0.56640625f && v->uv[0] < 0.64453125f && v->uv[1] > 0.5234375f &&
                          v->uv[1] < 0.63671875f;
        if (!head) continue;
        if (t < 21.0f) {
            v->position.y += 20.0f * std::sin(s * PI) - s * 50.0f;
            v->position.x -= s * 150.0f;
        } else {
            v->position.y -= 1000.0f;
        }
    }
}

bool oil_in_splash_band(float pivot_y)
{
    return pivot_y > -20.0f && pivot_y < 0.0f;
}

void oil_ripple_step(const Mesh* surface, Vertex* vertices_of_scene, float* velocity)
{
    Vertex* v = vertices_of_scene + surface->first_vertex;
    const auto h = [&](int j, int i) -> float& { return v[OIL_GRID * j + i].position.y; };
    for (int j = 1; j < OIL_GRID - 1; ++j)
        for (int i = 1; i < OIL_GRID - 1; ++i) {
            float& vel = velocity[OIL_GRID * j + i];
            const float around = (h(j, i - 1) + h(j, i + 1) + h(j - 1, i) + h(j + 1, i)) / 4.0f;
            vel = vel / 1.3f + (around - h(j, i)) / 7.0f;
            h(j, i) += vel * 2.0f;
        }
}

void oil_set_ball_flares(Scene* scene_of_part, int gathered, float height, float t)
{
    const int g = std::min(gathered, static_cast<int>(OIL_MAX_GATHERED));
    const int red = g / 3;
    const auto orbit = [&](int k) {
        const float fk = static_cast<float>(k);
        const float a = std::cos(fk) * t * 5.3f, b = std::sin(fk) * t * 4.0f;
        return vec3{30.0f * std::sin(a) * std::sin(b), height + 30.0f * std::cos(a), 30.0f * std::sin(a) * std::cos(b)};
    };
    Light* ball = &scene_of_part->lights[OIL_FIRST_BALL_LIGHT];
    for (int k = 0; k < red; ++k) {
        Light* flare = &ball[k];
        flare->position = orbit(k);
        flare->intensity = 0.0f;
        flare->flare_strength = 1.7f;
        flare->glow_size = 7.0f;
        set_rgb(flare->color, 1.0f, 0.0f, 0.0f);
        flare->lights_meshes = 0;
        flare->flare_texture = 2;
    }
    for (int k = 0; k < g; ++k) {
        Light* flare = &ball[red + k];
        flare->position = orbit(k);
        flare->intensity = 0.0f;
        flare->flare_strength = -1.0f;
        flare->glow_size = 7.0f;
        set_rgb(flare->color, 1.0f, 1.0f, 1.0f);
        flare->lights_meshes = 0;
    }
}

void oil_update(float t)
{
    if (!oil.scene) return;
    const float d = frame_delta();
    oil_state.mote_limit = oil_mote_limit(oil_state.mote_limit, t);

    pose_figure(t);
    oil_move_head(&oil.meshes[oil_state.figure_mesh], oil.vertices, t);
    update_embers(t, d);

    oil.scene->shake = t > 11.0f && t < 13.0f ? std::sin((t - 11.0f) / 2.0f * PI) * 10.0f : 0.0f;
    oil.camera->flash = t > 10.7f && t < 11.0f ? 11.0f - t : 0.0f;

    drop_fragments(t, d);
    splash(oil_state.ripple_velocity);
    const Mesh* surface = &oil.meshes[oil_state.surface_mesh];
    oil_ripple_step(surface, oil.vertices, oil_state.ripple_velocity);
    map_surface_normals(surface);

    update_motes(d);
    if (t > 44.0f && t < 48.0f) oil_state.ball_height = std::sin((t - 44.0f) / 8.0f * PI) * 250.0f + 235.0f;
    oil_set_ball_flares(oil.scene, oil_state.gathered, oil_state.ball_height, t);
}
