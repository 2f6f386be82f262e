/*
 * Allocates a part's records, fills them from its scene file and lets the part append meshes
 * behind the loaded ones. part->counts is the shared cursor: loading sets it, next_part_mesh reads
 * it to place a mesh and count_part_mesh moves it on. Room has to be checked before appending,
 * since next_part_mesh does not do so, and publish_part_counts then carries the new totals into
 * the Scene.
 */
#include "parts/part_scene.h"
#include "parts/part_records.h"

#include "animation/mesh_ops.h"
#include "models/model.h"
#include "shell/log.h"

#include <cstdio>

void load_part_scene(PartScene* part, const char* file, const SceneCapacity& capacity, float length)
{
    part->file = file;
    part->capacity = capacity;
    part->scene = new_part_records<Scene>(1, init_scene);
    part->camera = new_part_records<Camera>(1, init_camera);
    part->meshes = new_part_records<Mesh>(capacity.meshes, init_mesh);
    part->faces = new_part_records<Face>(capacity.faces, init_face);
    part->vertices = new_part_records<Vertex>(capacity.vertices, init_vertex);
    part->lights = new_part_records<Light>(capacity.lights, init_light);
    part->keys = new_part_records<ObjectKey>(capacity.keys, init_object_key);
    part->camera_keys = new_part_records<CameraKey>(capacity.camera_keys, init_camera_key);
    // The counts are copied out of the loader's result, so the part can advance its own.
    part->counts = *load_scene(file, part->scene, part->meshes, part->faces, part->vertices, part->lights,
                               part->camera, part->camera_keys, part->keys, nullptr, length, capacity);
}

static void check_one(const char* file, const char* what, int needed, int capacity, const char* additions)
{
    // Exactly full is accepted: 38 loaded meshes plus 1 fit a capacity of 39, while 39 plus 1 stop
    // the program.
    if (needed > capacity)
        fatal_errorf("%s: %d %s with %s, room for %d", file, needed, what, additions, capacity);
}

void check_part_room(const char* file, const SceneCounts& loaded, const SceneCounts& added,
                     const SceneCapacity& capacity, const char* additions)
{
    check_one(file, "lights", loaded.light_count + added.light_count, capacity.lights, additions);
    check_one(file, "meshes", loaded.mesh_count + added.mesh_count, capacity.meshes, additions);
    check_one(file, "vertices", loaded.vertex_count + added.vertex_count, capacity.vertices, additions);
    check_one(file, "faces", loaded.face_count + added.face_count, capacity.faces, additions);
}

const Model& part_model(const char* file, const char* name)
{
    const int model = find_model(name);
    if (model < 0) {
        if (file) fatal_errorf("%s: %s is not loaded", file, name);
        fatal_errorf("%s is not loaded", name);
    }
    return models[model];
}

void shade_part_meshes(PartScene* part, float ambient, flag faces_lit, int two_sided)
{
    // Covers only the meshes counted at this moment; one appended later keeps the lighting its
    // part gives it.
    for (int m = 0; m < part->counts.mesh_count; ++m) {
        Mesh* mesh = &part->meshes[m];
        compute_normals(mesh, part->vertices);
        mesh->lit = 1;
        mesh->ambient = ambient;
        for (int f = 0; f < mesh->face_count; ++f) {
            mesh->faces[f].lit = faces_lit;
            if (two_sided != KEEP_TWO_SIDED) mesh->faces[f].two_sided = static_cast<flag>(two_sided);
        }
    }
}

Mesh* next_part_mesh(PartScene* part, const char* name)
{
    // Nothing is reserved here: a second call before count_part_mesh returns the same mesh. With 5
    // meshes and 100 vertices counted, the result is meshes[5] with first_vertex 100.
    Mesh* mesh = &part->meshes[part->counts.mesh_count];
    std::snprintf(mesh->name, sizeof mesh->name, "%s", name);
    mesh->faces = part->faces + part->counts.face_count;
    mesh->first_vertex = part->counts.vertex_count;
    return mesh;
}

// Call this once the mesh's vertex_count and face_count are filled in, because those are what move
// the cursor.
void count_part_mesh(PartScene* part, const Mesh* mesh)
{
    part->counts.mesh_count += 1;
    part->counts.vertex_count += mesh->vertex_count;
    part->counts.face_count += mesh->face_count;
}

void publish_part_counts(PartScene* part)
{
    part->scene->mesh_count = part->counts.mesh_count;
    part->scene->vertex_count = part->counts.vertex_count;
    part->scene->light_count = part->counts.light_count;
}
