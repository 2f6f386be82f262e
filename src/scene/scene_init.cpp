/*
 * Puts scene records into a known starting state: each function zeroes the whole struct, then sets
 * the fields whose neutral value is not zero. Nothing is freed, so a record that still owns
 * memory, such as a scene's light_list, must release it first.
 */
#include "scene/scene.h"

void init_scene(Scene* scene)
{
    *scene = {};
    scene->background_texture = -1;
    scene->fog_color[0] = scene->fog_color[1] = scene->fog_color[2] = 0.3f;
    scene->fog_color[3] = 0.0f;
    scene->fog_density = 10.0f;
}

void init_mesh(Mesh* mesh)
{
    *mesh = {};
    // 0 would name the first key of the scene, so having none needs -1.
    mesh->first_key = -1;
    mesh->key_count = -1;
    mesh->path_key_count = -1;
}

void init_vertex(Vertex* vertex) { *vertex = {}; }

void init_face(Face* face)
{
    *face = {};
    face->lit = 1;
    face->texture = -1;
    face->overlay_texture = -1;
    face->alpha = 1.0f;
    face->color[0] = face->color[1] = face->color[2] = 1.0f;
}

void init_light(Light* light)
{
    *light = {};
    light->intensity = 1.0f;
    light->range_full = 100000.0f;
    light->range_end = 1000000.0f;
    light->flare_strength = 1.0f;
    light->glow_size = 1.0f;
    light->color[0] = light->color[1] = light->color[2] = 1.0f;
    light->hotspot = 45.0f;
    light->falloff = 90.0f;
}

void init_camera(Camera* camera)
{
    *camera = {};
    camera->fov = 90.0f;
    camera->zmax = 1000000.0f;
    camera->fade = 1.0f;
}

void init_object_key(ObjectKey* key)
{
    *key = {};
    // Scales multiply, so a zero left here would flatten the mesh to a point.
    key->scale = {1.0f, 1.0f, 1.0f};
}

void init_camera_key(CameraKey* key)
{
    *key = {};
    key->fov = 90.0f;
}
