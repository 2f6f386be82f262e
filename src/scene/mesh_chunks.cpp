// Readers of an object's mesh: vertices, faces, their materials, texture
// coordinates and the local frame.
#include "scene/loader_state.h"
#include "shell/log.h"

#include <algorithm>
#include <strings.h>

void read_object_block(long end)
{
    read_name(end);
    walk_chunks(end);
}

static Mesh* current_mesh() { return &scene_loader.meshes[scene_loader.mesh_count]; }

// Every face must name vertices of its own mesh: the renderer trusts them.
static void check_face_indices(const Mesh* mesh)
{
    for (int i = 0; i < mesh->face_count; ++i)
        for (int index : mesh->faces[i].v)
            if (index >= mesh->vertex_count)
                fatal_errorf("%s is damaged: face %d of mesh %s uses vertex %d of %d", scene_loader.file_name, i,
                             mesh->name, index, mesh->vertex_count);
}

void read_tri_mesh(long end)
{
    SceneLoader& s = scene_loader;
    if (s.in_mesh) return;
    check_room(s.mesh_count, s.capacity.meshes, "meshes");
    if (s.mesh_count >= MAX_SCENE_MESHES)
        fatal_errorf("%s holds more than %d meshes", s.file_name, MAX_SCENE_MESHES);
    Mesh* mesh = current_mesh();
    init_mesh(mesh);
    mesh->faces = s.faces + s.face_count;
    mesh->first_vertex = s.vertex_count;
    copy_name(mesh->name, sizeof mesh->name, s.name);
    s.mesh_first_face = s.face_count;
    s.in_mesh = true;
    walk_chunks(end);
    s.in_mesh = false;
    mesh->vertex_count = s.vertex_count - mesh->first_vertex;
    mesh->face_count = s.face_count - s.mesh_first_face;
    check_face_indices(mesh);
    ++s.mesh_count;
}

void read_vertex_list(long end)
{
    SceneLoader& s = scene_loader;
    uint16_t count;
    if (!s.in_mesh || !read_u16(&count, end)) return;
    for (int i = 0; i < count; ++i) {
        float xyz[3];
        if (!read_floats(xyz, 3, end)) return;
        check_room(s.vertex_count, s.capacity.vertices, "vertices");
        Vertex* vertex = &s.vertices[s.vertex_count++];
        init_vertex(vertex);
        vertex->position = {xyz[0], xyz[1], xyz[2]};
    }
}

// Faces are stored (a, c, b): the file's winding turned over.
void read_face_list(long end)
{
    SceneLoader& s = scene_loader;
    uint16_t count;
    if (!s.in_mesh || !read_u16(&count, end)) return;
    for (int i = 0; i < count; ++i) {
        uint16_t abc_flags[4];
        for (uint16_t& value : abc_flags)
            if (!read_u16(&value, end)) return;
        check_room(s.face_count, s.capacity.faces, "faces");
        Face* face = &s.faces[s.face_count++];
        init_face(face);
        face->v[0] = abc_flags[0];
        face->v[1] = abc_flags[2];
        face->v[2] = abc_flags[1];
    }
    walk_chunks(end);
}

// The last material of that name, ignoring case; an unknown name is fatal,
// naming the mesh that uses it.
static const Material* material_named(const char* name)
{
    char cut[sizeof(Material::name)];
    copy_name(cut, sizeof cut, name);  // as material names are kept
    for (int i = scene_material_count - 1; i >= 0; --i)
        if (strcasecmp(scene_materials[i].name, cut) == 0) return &scene_materials[i];
    fatal_file_errorf(scene_loader.file_name,
                      "the mesh \"%s\" uses the material \"%s\", which the file does not define",
                      current_mesh()->name, name);
}

static void paint_face(Face* face, const Material* material)
{
    for (int c = 0; c < 3; ++c) face->color[c] = material->diffuse[c];
    face->texture = material->texture;
    face->alpha = static_cast<float>(material->opacity) / 100.0f;
    face->mirror = material->reflection == 100;
}

// Indices past the mesh's faces name nothing and are passed over.
void read_face_material(long end)
{
    SceneLoader& s = scene_loader;
    if (!s.in_mesh) return;
    read_name(end);
    const Material* material = material_named(s.name);
    uint16_t count;
    if (!read_u16(&count, end)) return;
    int mesh_faces = s.face_count - s.mesh_first_face;
    for (int i = 0; i < count; ++i) {
        uint16_t index;
        if (!read_u16(&index, end)) return;
        if (index < mesh_faces) paint_face(&s.faces[s.mesh_first_face + index], material);
    }
}

// Pairs past the mesh's vertices have no vertex to go to and end the list.
void read_mappings_list(long end)
{
    SceneLoader& s = scene_loader;
    uint16_t count;
    if (!s.in_mesh || !read_u16(&count, end)) return;
    int first = current_mesh()->first_vertex;
    for (int i = 0; i < count && first + i < s.vertex_count; ++i) {
        float uv[2];
        if (!read_floats(uv, 2, end)) return;
        s.vertices[first + i].uv[0] = uv[0];
        s.vertices[first + i].uv[1] = uv[1];
    }
}

// The rows of m are the frame's axes, so a point p of the file is
// origin + transpose(m) * local, and local = inverse(transpose(m)) * (p - origin):
// the cofactor matrix over the determinant. False for a singular matrix.
static bool world_to_local(const float* m, float* to_local)
{
    float det = m[0] * m[4] * m[8] + m[1] * m[5] * m[6] + m[2] * m[3] * m[7] - m[0] * m[5] * m[7] -
                m[1] * m[3] * m[8] - m[2] * m[4] * m[6];
    if (det == 0.0f) return false;
    const float cofactors[9] = {
        m[4] * m[8] - m[5] * m[7], m[5] * m[6] - m[3] * m[8], m[3] * m[7] - m[4] * m[6],
        m[2] * m[7] - m[1] * m[8], m[0] * m[8] - m[2] * m[6], m[1] * m[6] - m[0] * m[7],
        m[1] * m[5] - m[2] * m[4], m[2] * m[3] - m[0] * m[5], m[0] * m[4] - m[1] * m[3],
    };
    for (int i = 0; i < 9; ++i) to_local[i] = cofactors[i] / det;
    return true;
}

void read_matrix(long end)
{
    SceneLoader& s = scene_loader;
    float values[12];
    if (!s.in_mesh || !read_floats(values, 12, end)) return;
    LocalFrame* frame = &s.frames[s.mesh_count];
    std::copy(values, values + 9, frame->axes);
    frame->present = world_to_local(values, frame->to_local);
    frame->origin = {values[9], values[10], values[11]};
}
