/*
 * Set-up loads the room, checks sizes, arranges the lights and appends two meshes, a flat grid for
 * the mirror and a model figure, to the shared MirrorPart record. The update passes the section
 * time to the figure and the camera, and one frame time to the lights, fountains, sparks and
 * embers, so those advance by steps. Appending goes through running counts, which reach the scene
 * only after both meshes are in.
 */
#include "parts/mirror.h"
#include "parts/part_log.h"

#include "animation/mesh_ops.h"
#include "models/model.h"
#include "parts/mirror_state.h"
#include "parts/part_memory.h"
#include "scene/scene_loader.h"
#include "shell/frame.h"
#include "shell/log.h"
#include "textures/texture.h"

#include <cstdio>

MirrorPart mirror;

static const SceneCapacity CAPACITY = {MIRROR_MESHES,      MIRROR_FACES,       MIRROR_VERTICES, MIRROR_LIGHTS,
                                       MIRROR_CAMERA_KEYS, MIRROR_OBJECT_KEYS, 0};

void check_mirror_capacity(const char* scene_name, const SceneCounts* counts, int model_vertices,
                           int model_faces)
{
    // The hand is an index, so a model with exactly MIRROR_HAND_VERTEX vertices is already one
    // short.
    if (model_vertices <= MIRROR_HAND_VERTEX)
        fatal_errorf("%s: the figure has %d vertices, the hand is vertex %d", MIRROR_FIGURE, model_vertices,
                     MIRROR_HAND_VERTEX);
    const SceneCounts added = {2, MIRROR_GRID_FACES + model_faces, MIRROR_GRID_VERTICES + model_vertices,
                               0, 0, 0, 0};
    check_part_room(scene_name, *counts, added, CAPACITY, "the mirror and the figure");
    // Measured from the loaded scene alone, without the grid and the figure, so this is a second
    // limit beside the one above.
    int shards = counts->vertex_count + MIRROR_SHARD_VERTICES;
    if (shards > MIRROR_VERTICES)
        fatal_errorf("%s: %d vertices with the mirror's shards, room for %d", scene_name, shards, MIRROR_VERTICES);
}


// Expects first_vertex and faces to be set and the arrays to have room. Fills in the mesh's counts
// itself, which is why append_mirror_grid calls count_part_mesh afterwards.
void build_mirror_grid(Mesh* mesh, Vertex* vertices, int texture)
{
    Vertex* grid = vertices + mesh->first_vertex;
    // Row by row, 6 units apart: column 0 is at x -60, column 10 at x 0, and row 0 at y 40. The
    // faces below rely on this numbering.
    for (int r = 0; r < MIRROR_GRID; ++r)
        for (int c = 0; c < MIRROR_GRID; ++c)
            grid[MIRROR_GRID * r + c].position = {6.0f * static_cast<float>(c) - 60.0f,
                                                  6.0f * static_cast<float>(r) + 40.0f, 0.0f};
    Face* face = mesh->faces;
    for (int r = 0; r < MIRROR_CELLS; ++r) {
        for (int c = 0; c < MIRROR_CELLS; ++c) {
            // low is a cell's corner in row r and high the one above it in the next row. Both
            // triangles share the diagonal from low to high + 1. As high + 1 must still exist,
            // MIRROR_CELLS has to stay below MIRROR_GRID.
            int low = MIRROR_GRID * r + c, high = low + MIRROR_GRID;
            face[0].v[0] = low, face[0].v[1] = high, face[0].v[2] = high + 1;
            face[1].v[0] = low, face[1].v[1] = high + 1, face[1].v[2] = low + 1;
            for (int k = 0; k < 2; ++k) face[k].texture = texture, face[k].lit = 0;
            face += 2;
        }
    }
    mesh->vertex_count = MIRROR_GRID_VERTICES;
    mesh->face_count = MIRROR_GRID_FACES;
    mesh->lit = 0;
    mesh->ambient = 0.6f;
}

static void append_mirror_grid()
{
    Mesh* mesh = next_part_mesh(&mirror, MIRROR_MESH);
    build_mirror_grid(mesh, mirror.vertices, find_texture(MIRROR_TEXTURE, false));
    count_part_mesh(&mirror, mesh);
}

static void append_figure()
{
    Mesh* mesh = next_part_mesh(&mirror, MIRROR_FIGURE);
    mesh->lit = 1;
    mirror.figure_frame = place_model_frame(MIRROR_FIGURE, mesh, mirror.vertices, 0.0f, 40, 45, 7.0f, true, true);
    count_part_mesh(&mirror, mesh);
}

static void log_counts()
{
    const SceneCounts* counts = &mirror.counts;
    const int values[6] = {counts->mesh_count, counts->vertex_count + MIRROR_SHARD_VERTICES, counts->face_count,
                           MIRROR_LIGHTS, counts->key_count, counts->camera_key_count};
    log_part_counts("3dstest", values);
}

void mirror_init()
{
    mirror = MirrorPart{};
    load_part_scene(&mirror, MIRROR_SCENE_FILE, CAPACITY, 20.0f);
    Scene* scene = mirror.scene;
    const ModelFileHeader& figure = part_model(nullptr, MIRROR_FIGURE).header;
    // Has to precede both append steps, which write the grid and the figure into the arrays.
    check_mirror_capacity(MIRROR_SCENE_FILE, &mirror.counts, figure.num_verts, figure.num_tris);
    // The loaded room: lit per vertex, dark, without the over-bright highlight.
    shade_part_meshes(&mirror, 0.1f, 0);

    set_up_mirror_lights(scene);
    scene->light_count = MIRROR_LIGHTS;
    scene->trail = 1.0f;
    set_up_room_lights(scene);

    append_mirror_grid();
    append_figure();
    const char* pictures[6] = {"credits1.bmp", "credits2.bmp", "credits3.bmp",
                               "credits4.bmp", "credits5.bmp", MIRROR_TEXTURE};
    // Looks up all six pictures during set-up, so that they are at hand before the first frame.
    for (const char* picture : pictures) find_texture(picture, false);

    // Taken after both appends, so that the totals include the grid and the figure.
    scene->vertex_count = mirror.counts.vertex_count;
    scene->mesh_count = mirror.counts.mesh_count;
    scene->fog_density = 0.7f;
    scene->fog_color[0] = scene->fog_color[1] = scene->fog_color[2] = 0.2f;
    scene->face_flags = 8;
    mirror.camera->zmax = 800.0f;
    build_light_list(scene);
    log_counts();
    keep_part(&mirror);
}

Scene* mirror_scene() { return mirror.scene; }

void mirror_update(float t)
{
    Scene* scene = mirror.scene;
    // Makes a call before mirror_init harmless: there is no scene to work on yet.
    if (!scene) return;
    float d = frame_delta();
    // Cleared before the other steps, so a flash set by one of them lasts a single frame unless it
    // is set again.
    mirror.camera->flash = 0.0f;
    update_figure(t);
    update_room_lights(scene, d);
    update_fountains(scene, d);
    update_sparks(scene, d);
    update_embers(scene, d);
    // From 37 s on this call stops, and the camera is no longer moved from here.
    if (t < 37.0f) mirror_camera(mirror.camera, scene, t);
}
