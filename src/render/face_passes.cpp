/*
 * Walks the scene's meshes twice, opaque faces first, so that blended faces find the solid ones
 * already drawn or queued ahead of them. draw_scene_faces wraps both walks in one batch unless
 * face_path asks for single drawing. In each walk face_pass skips the other pass's faces, drops
 * those turned away and hands on a merged copy of the rest.
 */
#include "render/faces.h"

#include <cstring>

int face_counter = 0;
long long faces_drawn_total = 0;
long long draws_total = 0;
FacePath face_path = FACE_PATH_BATCHED;

FacePath face_path_named(const char* setting)
{
    if (setting && !std::strcmp(setting, "single")) return FACE_PATH_SINGLE;
    if (setting && !std::strcmp(setting, "batched-env")) return FACE_PATH_BATCHED_ENV;
    return FACE_PATH_BATCHED;
}

bool faces_camera(vec3 p0, vec3 p1, vec3 p2)
{
    const vec3 a = {p1.x - p0.x, p1.y - p0.y, p1.z - p0.z};
    const vec3 b = {p2.x - p0.x, p2.y - p0.y, p2.z - p0.z};
    // This is b x a: corners (0,0,-1), (0,1,-1), (1,0,-1), clockwise from the eye, give n =
    // (0,0,1) and a product with p0 of -1, so the face is kept.
    const vec3 n = {b.y * a.z - b.z * a.y, b.z * a.x - b.x * a.z, b.x * a.y - b.y * a.x};
    // A zero normal or an eye in the face's first corner gives 0 here.
    return n.x * p0.x + n.y * p0.y + n.z * p0.z < 0.0f;
}

static bool plain_opaque(const Face* face) { return face->flags == 0 && face->alpha == 1.0f; }

static void face_pass(const Scene* scene, const Vertex* vertices, float fade, bool opaque_pass)
{
    for (int m = 0; m < scene->mesh_count; ++m) {
        const Mesh* mesh = &scene->meshes[m];
        for (int f = 0; f < mesh->face_count; ++f) {
            const Face* face = &mesh->faces[f];
            // The pass depends on the face's own flags and alpha, before scene flags and fade are
            // merged in: a fade of 0.5 moves no face to the second pass.
            if (plain_opaque(face) != opaque_pass) continue;
            const int i0 = mesh->first_vertex + face->v[0];
            const int i1 = mesh->first_vertex + face->v[1];
            const int i2 = mesh->first_vertex + face->v[2];
            const bool culled = !face->two_sided && face->flags != FACE_WIRE;
            if (culled && !faces_camera(vertices[i0].position, vertices[i1].position, vertices[i2].position))
                continue;
            // Merged into a copy, since the scene's face must keep its own values for the next
            // render.
            Face look = *face;
            look.flags = static_cast<flag>(face->flags | scene->face_flags);
            look.alpha = face->alpha * fade;
            if (face_path == FACE_PATH_SINGLE) draw_face(vertices, i0, i1, i2, &look);
            else batch_face(vertices, i0, i1, i2, &look);
        }
    }
}

void draw_scene_faces(const Scene* scene, const Vertex* vertices, float fade)
{
    const bool batched = face_path != FACE_PATH_SINGLE;
    if (batched) begin_face_batch(scene->face_flags & FACE_FOG);
    face_pass(scene, vertices, fade, true);
    face_pass(scene, vertices, fade, false);
    if (batched) end_face_batch();
}
