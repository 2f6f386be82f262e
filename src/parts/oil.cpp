/*
 * Builds the oil room from its scene file and advances it by one frame at a time. Set-up loads the
 * file under fixed limits, checks that there is room for the additions, then puts in motes, ball
 * flares, figure, embers and pool surface. The last three go in at the current end of the counts,
 * so the order of the steps fixes their indices. Each frame hands the time to the figure, pool and
 * mote steps, which work on the shared oil and oil_state. Without a loaded scene the frame step
 * returns at once.
 */
#include "parts/oil.h"
#include "parts/part_log.h"
#include "parts/oil_records.h"
#include "parts/part_memory.h"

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
static const float POOL_SIZE = 300.0f;

OilState oil_state;
PartScene oil;

namespace {

// What the file leaves room for: the pool surface, the figure and the
// lights the part adds all come after the file's own records.
void check_capacity(const Model* figure)
{
    // With OIL_GRID at 20 the pool needs 20 * 20 = 400 vertices and 19 * 19 * 2 = 722 faces.
    const int grid_vertices = OIL_GRID * OIL_GRID;
    const int grid_faces = (OIL_GRID - 1) * (OIL_GRID - 1) * 2;
    const int vertex_need = oil.counts.vertex_count + figure->header.num_verts + grid_vertices;
    const int face_need = oil.counts.face_count + figure->header.num_tris + grid_faces;
    // The file's light must be number 0 and the only one, because the motes are written from light
    // 1 and the ball from light 401 without looking at the count.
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
    // hand_position reads this vertex through a fixed offset, so a smaller model would send it
    // past the figure's own vertices.
    if (figure->header.num_verts <= OIL_HAND_VERTEX)
        fatal_errorf("%s has %d vertices: no hand vertex %d", FIGURE_MODEL, figure->header.num_verts,
                     OIL_HAND_VERTEX);
}

void set_up_room()
{
    shade_part_meshes(&oil, 0.3f, 0);
    oil.meshes[find_mesh(oil.scene, "tunnel01")].lit = 0;

    Light* light = &oil.lights[0];
    light->position.y = -20.0f;
    light->lights_meshes = 1;
    light->glow_size = 0.0f;
    light->intensity = 1.0f;
    light->range_full = 150.0f;
    light->range_end = 230.0f;

    // The names count from 1 and k from 0, so k = 0 finds Fragment01. The same k picks the row of
    // FRAGMENT_FALLS that moves the mesh.
    char name[24];
    for (int k = 0; k < OIL_FRAGMENTS; ++k) {
        std::snprintf(name, sizeof name, "Fragment%02d", k + 1);
        const int m = find_mesh(oil.scene, name);
        oil_state.fragment_mesh[k] = m;
        // The fragments turn while they fall, so either side of a face can come into view.
        for (int f = 0; f < oil.meshes[m].face_count; ++f) oil.meshes[m].faces[f].two_sided = 1;
    }
}

void set_up_motes_and_ball()
{
    // Starting heights spread over 0 .. 249 keep the motes from moving in step; each one joins the
    // cycle at the stage its height puts it in.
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
    // oil_set_ball_flares leaves the slots it does not need untouched, so these zeros keep the
    // unused ones dark.
    for (int i = 0; i < OIL_BALL_LIGHTS; ++i) {
        Light* flare = &oil.lights[OIL_FIRST_BALL_LIGHT + i];
        flare->glow_size = 0.0f;
        flare->intensity = 0.0f;
        flare->flare_strength = 0.0f;
        flare->lights_meshes = 0;
    }
    oil.counts.light_count += OIL_BALL_LIGHTS;
}

// Appends the figure behind the file's own meshes. Its vertex and face counts are read after
// place_model_frame, as nothing here sets them, and the totals move on last so that the surface
// starts right behind it.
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
    // Taken before the count moves on: 1 + 400 + 80 = 481.
    oil_state.ember_light = oil.counts.light_count;
    for (int i = 0; i < OIL_EMBERS; ++i) {
        Light* ember = &oil.lights[oil.counts.light_count + i];
        ember->glow_size = 2.0f;
        ember->intensity = 0.0f;
        ember->flare_strength = 1.0f;
        ember->lights_meshes = 0;
        ember->flare_texture = 0;
        // Green doubles as an ember's remaining life, so random values from 0 to 0.99 make the
        // embers run out at different moments.
        set_rgb(ember->color, 1.0f, static_cast<float>(demo_rand() % 100) / 100.0f, 0.0f);
    }
    // Sits right behind the last ember, at 481 + 39 = 520, where oil_update_embers expects it.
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
            // i / 19 - 0.5 runs from -0.5 to 0.5, so the grid reaches from -150 to 150 on both
            // axes.
            v->position = {(static_cast<float>(i) / step - 0.5f) * POOL_SIZE, 0.0f,
                           (static_cast<float>(j) / step - 0.5f) * POOL_SIZE};
            set_rgb(v->light, 0.0f, 0.0f, 0.0f);
        }
    const int texture = find_texture("oil.bmp", true);
    int f = 0;
    for (int j = 0; j < OIL_GRID - 1; ++j)
        for (int i = 0; i < OIL_GRID - 1; ++i) {
            // Indices count from the mesh's first vertex. The first cell has a = 0 and b = 20,
            // which gives triangles 0, 21, 20 and 0, 1, 21 with the diagonal 0 to 21 in common.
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

} // namespace

void oil_init()
{
    oil_state = {};
    oil_state.ball_height = 235.0f;
    load_part_scene(&oil, SCENE_FILE,
                    {OIL_MAX_MESHES, OIL_MAX_FACES, OIL_MAX_VERTICES, OIL_MAX_LIGHTS, OIL_MAX_CAMERA_KEYS,
                     OIL_MAX_KEYS, 0},
                    25.0f);
    check_capacity(&part_model(nullptr, FIGURE_MODEL));

    set_up_room();
    set_up_motes_and_ball();
    add_figure();
    set_up_embers();
    add_surface();

    // The steps above already add up to this: 1 + 400 + 80 + 39 + 1 = 521.
    oil.counts.light_count = OIL_MAX_LIGHTS;
    publish_part_counts(&oil);
    oil.scene->fog_density = 1.7f;
    oil.scene->fog_color[0] = 0.4f;
    oil.scene->fog_color[1] = 0.1f;
    oil.scene->fog_color[2] = 0.1f;
    oil.scene->trail = 1.0f;
    oil.camera->zmax = 800.0f;
    build_light_list(oil.scene);
    log_part_counts("oil", &oil);
    keep_part(&oil);
    keep_part_memory(&oil_state, sizeof oil_state);
}

Scene* oil_scene() { return oil.scene; }

void oil_update(float t)
{
    if (!oil.scene) return;
    const float d = frame_delta();
    oil_state.mote_limit = oil_mote_limit(oil_state.mote_limit, t);

    // The pose comes first: the head is thrown by offsets added to the freshly placed vertices,
    // and the embers start at the hand's new place.
    oil_pose_figure(t);
    oil_move_head(&oil.meshes[oil_state.figure_mesh], oil.vertices, t);
    oil_update_embers(t, d);

    // Half a sine wave over two seconds, peaking at 10 when t = 12. The flash before it fades from
    // 0.3 to 0 and ends as the shake begins.
    oil.scene->shake = t > 11.0f && t < 13.0f ? std::sin((t - 11.0f) / 2.0f * PI) * 10.0f : 0.0f;
    oil.camera->flash = t > 10.7f && t < 11.0f ? 11.0f - t : 0.0f;

    // Each step feeds the next: the splash reads the pivots the fall has just set, the ripple uses
    // the pushed velocities, and the normals need the new heights.
    oil_drop_fragments(t, d);
    oil_splash(oil_state.ripple_velocity);
    const Mesh* surface = &oil.meshes[oil_state.surface_mesh];
    oil_ripple_step(surface, oil.vertices, oil_state.ripple_velocity);
    oil_map_surface_normals(surface);

    oil_update_motes(d);
    // A quarter sine lifts the ball from 235 to 485, passing about 412 at t = 46. Nothing writes
    // the height after the window, so the ball stays where the last frame inside it left it.
    if (t > 44.0f && t < 48.0f) oil_state.ball_height = std::sin((t - 44.0f) / 8.0f * PI) * 250.0f + 235.0f;
    oil_set_ball_flares(oil.scene, oil_state.gathered, oil_state.ball_height, t);
}
