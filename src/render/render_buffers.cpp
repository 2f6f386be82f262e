/*
 * Owns the renderer's working arrays and checks a scene against their sizes before a render uses
 * them. The buffers live in one global, whose vertices pointer doubles as the sign that they are
 * allocated. check_render_input tests the scene's own counts first, then the mesh ranges, face
 * corners and light list that are measured against those counts.
 */
#include "render/render_buffers.h"

#include "render/faces.h"
#include "render/render_scene.h"
#include "shell/log.h"

#include <cstdlib>

RenderBuffers render_buffers = {nullptr, nullptr, nullptr};

void alloc_render_buffers()
{
    // A repeated call keeps the existing buffers and the face path chosen the first time.
    if (render_buffers.vertices) return;
    // For comparisons: KARVEL_FACE_PATH=single draws face by face.
    face_path = face_path_named(std::getenv("KARVEL_FACE_PATH"));
    // The empty parentheses zero the records.
    render_buffers.vertices = new Vertex[RENDER_MAX_VERTICES]();
    render_buffers.lights = new Light[RENDER_MAX_LIGHTS]();
    render_buffers.projection = new float[16]();
}

void free_render_buffers()
{
    delete[] render_buffers.vertices;
    delete[] render_buffers.lights;
    delete[] render_buffers.projection;
    // Null pointers make a second free harmless, let alloc_render_buffers allocate again and let
    // check_render_input notice a render after the free.
    render_buffers = {nullptr, nullptr, nullptr};
}

// A corner outside its own mesh draws another mesh's vertex (or, outside
// the scene, memory that holds none): both mean a part broke its records.
static void check_face_corners(const Scene* scene, const Mesh* mesh)
{
    for (int f = 0; f < mesh->face_count; ++f)
        for (int corner : mesh->faces[f].v) {
            // Corners count from the mesh's first vertex. With first_vertex 100 in a scene of 300,
            // corners -100 to 199 stay inside the scene; this wider test comes first so that the
            // message tells the two cases apart.
            if (corner < -mesh->first_vertex || corner >= scene->vertex_count - mesh->first_vertex)
                fatal_errorf("Face %d of mesh %.64s uses vertex %d, but its scene has %d vertices", f, mesh->name,
                             mesh->first_vertex + corner, scene->vertex_count);
            if (corner < 0 || corner >= mesh->vertex_count)
                fatal_errorf("Face %d of mesh %.64s uses its vertex %d, but the mesh has %d vertices", f,
                             mesh->name, corner, mesh->vertex_count);
        }
}

static void check_meshes(const Scene* scene)
{
    for (int m = 0; m < scene->mesh_count; ++m) {
        const Mesh* mesh = &scene->meshes[m];
        // The sum of first_vertex and vertex_count could overflow, so the count is subtracted from
        // the scene's instead. A mesh of 50 in a scene of 300 may start at 250 at the latest.
        if (mesh->first_vertex < 0 || mesh->vertex_count < 0 ||
            mesh->first_vertex > scene->vertex_count - mesh->vertex_count)
            fatal_errorf("Mesh %.64s uses vertices %d to %d, but its scene has %d vertices", mesh->name,
                         mesh->first_vertex, mesh->first_vertex + mesh->vertex_count - 1, scene->vertex_count);
        check_face_corners(scene, mesh);
    }
}

static void check_light_list(const Scene* scene)
{
    const int* list = scene->light_list;
    if (!list) return;
    if (list[0] < 0) fatal_errorf("The light list has a count of %d", list[0]);
    // Entry 0 holds the count and the light indices follow from entry 1, so a count of 3 means
    // entries 1 to 3 are read.
    for (int k = 1; k <= list[0]; ++k)
        if (list[k] < 0 || list[k] >= scene->light_count)
            fatal_errorf("The light list names light %d, but its scene has %d lights", list[k], scene->light_count);
}

void check_render_input(const Scene* scene)
{
    if (!scene->camera) fatal_error("render_scene was given a scene without a camera");
    if (!render_buffers.vertices) fatal_error("render_scene was called before alloc_render_buffers");
    if (scene->vertex_count < 0 || scene->vertex_count > RENDER_MAX_VERTICES)
        fatal_errorf("The scene has %d vertices; the renderer draws at most %d", scene->vertex_count,
                     RENDER_MAX_VERTICES);
    if (scene->light_count < 0 || scene->light_count > RENDER_MAX_LIGHTS)
        fatal_errorf("The scene has %d lights; the renderer draws at most %d", scene->light_count,
                     RENDER_MAX_LIGHTS);
    if (scene->mesh_count < 0) fatal_errorf("The scene has %d meshes", scene->mesh_count);
    // Depends on the count checks above: the mesh and corner tests use scene->vertex_count as
    // their bound.
    check_meshes(scene);
    check_light_list(scene);
}
