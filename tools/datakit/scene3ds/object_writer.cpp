// Object blocks: meshes, lights and cameras.
#include "datakit/scene3ds/scene_writer.h"

#include "scene/chunk_ids.h"

#include <map>

enum { FACE_EDGES_VISIBLE = 0x0007 };

static void put_vertices(Bytes* out, const Mesh3ds& mesh)
{
    size_t chunk = begin_chunk(out, CHUNK_VERTEX_LIST);
    // Counts and face indices are 16 bits wide, so a mesh must keep to at most 65535 vertices and
    // as many faces.
    put_u16(out, static_cast<uint16_t>(mesh.vertices.size()));
    for (const vec3& vertex : mesh.vertices) put_vec3(out, vertex);
    end_chunk(out, chunk);
}

static void put_uvs(Bytes* out, const Mesh3ds& mesh)
{
    // A mesh without texture coordinates gets no chunk, rather than one with a count of 0.
    if (mesh.uvs.empty()) return;
    size_t chunk = begin_chunk(out, CHUNK_MAPPINGS_LIST);
    put_u16(out, static_cast<uint16_t>(mesh.uvs.size()));
    for (const std::array<float, 2>& uv : mesh.uvs) {
        put_float(out, uv[0]);
        put_float(out, uv[1]);
    }
    end_chunk(out, chunk);
}

// One chunk per material, in the order the materials first appear.
static void put_face_materials(Bytes* out, const Mesh3ds& mesh)
{
    // Keeps the order of first appearance, which the map loses by sorting its keys. Faces painted
    // red, blue, red give a red chunk with faces 0 and 2, then a blue one with face 1.
    std::vector<std::string> names;
    std::map<std::string, std::vector<uint16_t>> faces_of;
    for (size_t i = 0; i < mesh.face_materials.size(); ++i) {
        const std::string& name = mesh.face_materials[i];
        // Unpainted faces are listed in no material chunk.
        if (name.empty()) continue;
        if (!faces_of.count(name)) names.push_back(name);
        // Must follow the count test: the subscript creates the entry, and the name would then
        // never be added to names.
        faces_of[name].push_back(static_cast<uint16_t>(i));
    }
    for (const std::string& name : names) {
        size_t chunk = begin_chunk(out, CHUNK_FACE_MATERIAL);
        put_string(out, name);
        put_u16(out, static_cast<uint16_t>(faces_of[name].size()));
        for (uint16_t face : faces_of[name]) put_u16(out, face);
        end_chunk(out, chunk);
    }
}

// The face list holds three indices and a flag word per face, followed by sub-chunks for materials
// and smoothing. These belong inside it, so the chunk is closed last.
static void put_faces(Bytes* out, const Mesh3ds& mesh)
{
    size_t chunk = begin_chunk(out, CHUNK_FACE_LIST);
    put_u16(out, static_cast<uint16_t>(mesh.faces.size()));
    for (const Triangle& face : mesh.faces) {
        for (int index : {face.a, face.b, face.c}) put_u16(out, static_cast<uint16_t>(index));
        put_u16(out, FACE_EDGES_VISIBLE);
    }
    put_face_materials(out, mesh);
    size_t smoothing = begin_chunk(out, CHUNK_SMOOTHINGS);
    // One 32-bit mask of smoothing groups per face. All faces share the first group, so the mesh
    // is smoothed as a whole.
    for (size_t i = 0; i < mesh.faces.size(); ++i) put_u32(out, 1);
    end_chunk(out, smoothing);
    end_chunk(out, chunk);
}

static void put_matrix(Bytes* out, const Mesh3ds& mesh)
{
    size_t chunk = begin_chunk(out, CHUNK_MATRIX);
    // The three axes come first, then the origin. The vertices are written as they stand, not
    // transformed by this matrix.
    for (float value : mesh.axes) put_float(out, value);
    put_vec3(out, mesh.origin);
    end_chunk(out, chunk);
}

// Leaves the object block open and returns its start; the caller adds the contents and has to
// close it.
static size_t begin_object(Bytes* out, const std::string& name)
{
    size_t chunk = begin_chunk(out, CHUNK_OBJECT_BLOCK);
    put_string(out, name);
    return chunk;
}

// Nests the mesh in two chunks, the named object and the triangle mesh, and closes them in reverse
// order.
void put_mesh_object(Bytes* out, const Mesh3ds& mesh)
{
    size_t object = begin_object(out, mesh.name);
    size_t tri_mesh = begin_chunk(out, CHUNK_TRI_MESH);
    put_vertices(out, mesh);
    put_uvs(out, mesh);
    put_matrix(out, mesh);
    put_faces(out, mesh);
    end_chunk(out, tri_mesh);
    end_chunk(out, object);
}

void put_light_object(Bytes* out, const Light3ds& light)
{
    size_t object = begin_object(out, light.name);
    size_t chunk = begin_chunk(out, CHUNK_LIGHT);
    put_vec3(out, light.position);
    put_rgb_float(out, light.color);
    // The spotlight's data is a sub-chunk within the light. A point light leaves it out, so its
    // presence tells the two apart.
    if (light.spot) {
        size_t spot = begin_chunk(out, CHUNK_SPOTLIGHT);
        put_vec3(out, light.target);
        put_float(out, light.hotspot);
        put_float(out, light.falloff);
        end_chunk(out, spot);
    }
    end_chunk(out, chunk);
    end_chunk(out, object);
}

void put_camera_object(Bytes* out, const Camera3ds& camera)
{
    size_t object = begin_object(out, camera.name);
    size_t chunk = begin_chunk(out, CHUNK_CAMERA);
    put_vec3(out, camera.position);
    put_vec3(out, camera.target);
    put_float(out, camera.bank);
    // The file holds a lens length here, not the field of view, so the angle is converted on the
    // way out.
    put_float(out, lens_for_fov(camera.fov));
    end_chunk(out, chunk);
    end_chunk(out, object);
}
