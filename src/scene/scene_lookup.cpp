/*
 * Finds a mesh by name, ending the program when no name matches, and builds the compact list of
 * the lights that light meshes.
 */
#include "scene/scene.h"

#include "shell/log.h"

#include <strings.h>

int find_mesh(const Scene* scene, const char* name)
{
    for (int i = 0; i < scene->mesh_count; ++i)
        if (strcasecmp(scene->meshes[i].name, name) == 0) return i;
    log_message("mesh not found, dumping...");
    for (int i = 0; i < scene->mesh_count; ++i) log_message(scene->meshes[i].name);
    const char* file = scene->file_name[0] ? scene->file_name : "The scene";
    fatal_errorf("%s has no mesh named \"%s\" (it has %d meshes)", file, name, scene->mesh_count);
}

void build_light_list(Scene* scene)
{
    int count = 0;
    for (int i = 0; i < scene->light_count; ++i)
        if (scene->lights[i].lights_meshes) ++count;
    // The extra slot holds the count, so a scene where lights 0 and 2 light meshes gets {2, 0, 2},
    // and one with no such light gets {0}.
    int* list = new int[static_cast<size_t>(count) + 1];
    list[0] = count;
    int next = 1;
    for (int i = 0; i < scene->light_count; ++i)
        if (scene->lights[i].lights_meshes) list[next++] = i;
    scene->light_list = list;
}

void free_light_list(Scene* scene)
{
    delete[] scene->light_list;
    scene->light_list = nullptr;
}
