/*
 * Writes a part's six record counts to the log, one line each; the overload for a scene gathers
 * the numbers and passes them to the one that prints.
 */
#include "parts/part_log.h"
#include "parts/part_scene.h"

#include "shell/log.h"

#include <cstdio>

void log_part_counts(const char* part, const int values[6])
{
    // The labels fix the order of the values, and callers must supply six.
    static const char* const labels[6] = {"meshes", "verts ", "faces ", "lights", "anims ", "cams  "};
    for (int i = 0; i < 6; ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "%s: %s %d", part, labels[i], values[i]);
        log_message(line);
    }
}

void log_part_counts(const char* part, const PartScene* scene)
{
    const SceneCounts& counts = scene->counts;
    const int values[6] = {scene->scene->mesh_count, scene->scene->vertex_count, counts.face_count,
                           scene->scene->light_count, counts.key_count, counts.camera_key_count};
    log_part_counts(part, values);
}
