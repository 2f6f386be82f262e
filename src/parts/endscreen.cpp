/*
 * Shows a single picture as the background of a scene without meshes or lights. endscreen_init
 * makes the scene and its camera, which the other functions share, so it has to run first; each
 * update then only sets the camera's fade and flash from the time.
 */
#include "parts/endscreen.h"
#include "parts/part_memory.h"

#include "scene/scene.h"
#include "textures/texture.h"

struct EndscreenPart {
    Scene* scene;
    Camera* camera;
};

static EndscreenPart endscreen;

void endscreen_init()
{
    endscreen.scene = new Scene();
    endscreen.camera = new Camera();
    init_scene(endscreen.scene);
    init_camera(endscreen.camera);
    Scene* scene = endscreen.scene;
    scene->meshes = nullptr;
    scene->lights = nullptr;
    scene->vertices = nullptr;
    scene->vertex_count = 0;
    scene->mesh_count = 0;
    scene->light_count = 0;
    scene->face_flags = 0;
    scene->background_texture = find_texture("endscreen.bmp", false);
    scene->trail = 1.0f;
    scene->camera = endscreen.camera;
    endscreen.camera->zmax = 3.0f;
    endscreen.camera->direction.z = 1.0f;
    keep_part_memory(endscreen.scene, sizeof *endscreen.scene);
    keep_part_memory(endscreen.camera, sizeof *endscreen.camera);
}

Scene* endscreen_scene() { return endscreen.scene; }

void endscreen_set_camera(Camera* camera, float t)
{
    // Rises evenly over the first seven seconds: t = 3.5 gives 0.5.
    camera->fade = t < 7.0f ? t / 7.0f : 1.0f;
    // Goes negative after 12 s: t = 13.5 gives -0.5, and -1 is reached at 15 s.
    camera->flash = t > 12.0f ? (12.0f - t) / 3.0f : 0.0f;
}

void endscreen_update(float t) { endscreen_set_camera(endscreen.camera, t); }
