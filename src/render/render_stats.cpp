/*
 * Measures the time from one full-size render to the next and prints it with other figures as text
 * rows. record_frame_time has to run before draw_statistics, which divides by the frame_time it
 * sets.
 */
#include "render/render_stats.h"

#include "render/faces.h"
#include "scene/scene.h"
#include "shell/frame.h"
#include "shell/preload.h"
#include "textures/font.h"
#include "timeline/demo.h"

#include <cstdio>

float last_render_time = 0.0f;

void record_frame_time()
{
    frame_time = timer_seconds() - last_render_time;
    last_render_time = timer_seconds();
}

static void stat_line(int row, const char* text)
{
    draw_text(font_texture_base, text, 0, row, 80, 32);
}

void draw_statistics(const Scene* scene, const Camera* camera)
{
    char text[256];
    // A frame_time of 0.02 prints as 50 fps and 20ms.
    std::snprintf(text, sizeof text, "fps:  %.4g (%dms)\n", 1.0 / frame_time,
                  static_cast<int>(frame_time * 1000.0f));
    stat_line(0, text);
    const float seconds = timer_seconds();
    // Averages over the whole clock time: 600 frames in 20 seconds give 30. The test avoids a
    // division by zero while the clock still reads 0.
    const float average = seconds > 0.0f ? static_cast<float>(frame_counter) / seconds : 0.0f;
    std::snprintf(text, sizeof text, "average: %.4g", average);
    stat_line(1, text);
    std::snprintf(text, sizeof text, "time: %.4gs (total: %.4gs)\n", section_time, seconds);
    stat_line(3, text);
    std::snprintf(text, sizeof text, "faces:%d\n", face_counter);
    stat_line(4, text);
    std::snprintf(text, sizeof text, "meshes:%d verts:%d\n", scene->mesh_count, scene->vertex_count);
    stat_line(5, text);
    const vec3 p = camera->position, d = camera->direction;
    std::snprintf(text, sizeof text, "(%.2f %.2f %.2f)->(%.2f %.2f %.2f) fov %.2f zmax %.2f", p.x, p.y, p.z, d.x, d.y,
                  d.z, camera->fov, camera->zmax);
    stat_line(6, text);
}
