/*
 * Loads a scene into heap arrays and then checks the loader's result against them. load_arrays
 * makes the storage, runs the loader and keeps its counts; check_loaded_scene first holds those
 * counts to the capacities, then uses them as limits for the ranges each mesh claims. The check is
 * meaningful only after load_arrays returned true, because a refused load stores no counts.
 */
#include "scene_arrays.h"

#include "fuzz_support.h"

SceneCapacity capacity_for_size(size_t size) { return capacity_for_file_size(static_cast<long>(size)); }

// Filled by position, so the numbers must follow the member order of SceneCapacity.
SceneCapacity small_capacity() { return {4, 48, 64, 2, 8, 16, 4}; }

bool load_arrays(SceneArrays* a, const uint8_t* data, size_t size, const SceneCapacity& capacity,
                 bool with_path_keys)
{
    // The storage must exist first, since the loader receives plain pointers into it.
    make_storage(a, capacity);
    scene_maps_by_name_only = true;
    return accepted([&] {
        std::unique_ptr<SceneCounts> counts = load_scene_bytes(data, size, "fuzz.3ds", &a->scene, a->meshes.data(),
                                               a->faces.data(), a->vertices.data(), a->lights.data(), &a->camera,
                                               a->camera_keys.data(), a->keys.data(),
                                               with_path_keys ? a->path_keys.data() : nullptr, 20.0f, capacity);
        a->counts = *counts;
    });
}

static void check_count(const char* what, int count, int capacity)
{
    if (count < 0 || count > capacity) invariant_broken("%d %s in room for %d", count, what, capacity);
}

static void check_faces(const SceneArrays& a, const Mesh& mesh, int m)
{
    const Face* first = a.faces.data();
    // With 10 faces written, a mesh starting at face 6 may have 4 faces, ending exactly at the
    // limit, but not 5. Without faces its pointer is not looked at.
    if (mesh.face_count < 0 || (mesh.face_count > 0 && (mesh.faces < first ||
                                                        mesh.faces + mesh.face_count > first + a.counts.face_count)))
        invariant_broken("mesh %d: %d faces outside the %d written", m, mesh.face_count, a.counts.face_count);
    // Corners are numbered within the mesh, so the limit is its own vertex_count, not the scene's
    // total.
    for (int f = 0; f < mesh.face_count; ++f)
        for (int corner : mesh.faces[f].v)
            if (corner < 0 || corner >= mesh.vertex_count)
                invariant_broken("mesh %d, face %d: corner %d of %d vertices", m, f, corner, mesh.vertex_count);
}

void check_loaded_scene(const SceneArrays& a, const SceneCapacity& capacity)
{
    const SceneCounts& c = a.counts;
    check_count("meshes", c.mesh_count, capacity.meshes);
    check_count("faces", c.face_count, capacity.faces);
    check_count("vertices", c.vertex_count, capacity.vertices);
    check_count("lights", c.light_count, capacity.lights);
    check_count("camera keys", c.camera_key_count, capacity.camera_keys);
    check_count("keys", c.key_count, capacity.keys);
    // A negative count passes here, but then no mesh may have path keys.
    if (c.path_key_count >= 0) check_count("path keys", c.path_key_count, capacity.path_keys);
    for (int m = 0; m < c.mesh_count; ++m) {
        const Mesh& mesh = a.meshes[static_cast<size_t>(m)];
        if (mesh.first_vertex < 0 || mesh.vertex_count < 0 || mesh.first_vertex + mesh.vertex_count > c.vertex_count)
            invariant_broken("mesh %d: vertices %d + %d of %d", m, mesh.first_vertex, mesh.vertex_count,
                             c.vertex_count);
        check_faces(a, mesh, m);
        // first_key matters only when the mesh has keys; otherwise it may hold any value.
        if (mesh.key_count > 0 && (mesh.first_key < 0 || mesh.first_key + mesh.key_count > c.key_count))
            invariant_broken("mesh %d: keys %d + %d of the %d written", m, mesh.first_key, mesh.key_count,
                             c.key_count);
        if (mesh.path_key_count > 0 &&
            (c.path_key_count < 0 || mesh.path_keys < a.path_keys.data() ||
             mesh.path_keys + mesh.path_key_count > a.path_keys.data() + c.path_key_count))
            invariant_broken("mesh %d: %d path keys outside the %d written", m, mesh.path_key_count,
                             c.path_key_count);
    }
}
