#include "timeline/fast_forward.h"

#include "draw/draw.h"
#include "parts/mirror.h"
#include "render/camera_view.h"
#include "scene/scene.h"
#include "shell/frame.h"
#include "shell/random.h"
#include "timeline/demo.h"
#include "timeline/parts.h"
#include "timeline/sections.h"
#include "timeline/timing.h"
#include "timeline/transitions.h"


#include <cmath>

namespace {

// The mirror's texture is the last capture before local second 37.
const float MIRROR_CAPTURE_END = 37.0f;
const float NOISE_FROM = 45.0f;

// Frame index of demo second 0 plus k, as a double: whole when from lies on
// the grid (within rounding of the second given).
double grid_index(float from, float fps)
{
    double index = static_cast<double>(from) * fps;
    double whole = std::round(index);
    return std::fabs(index - whole) < 1e-3 ? whole : index;
}

float grid_time(double index, float fps) { return static_cast<float>(index / fps); }

// The section a frame at demo time t belongs to, -1 before the first.
int section_at(float t)
{
    int index = -1;
    while (index + 1 < SECTION_COUNT + 1 && index + 1 < section_start_count && t >= section_start[index + 1]) ++index;
    return index;
}

struct Playing {
    bool part[PART_COUNT + 1];
};

// What the render of a frame changes besides the picture: the camera it
// poses (and the random jitter of a shaking one).
void pose_camera(Scene* scene, float local)
{
    if (!scene) return;
    Camera shaken;
    set_up_camera(scene, local, &shaken);
}

void pass_part(const SectionDraw* draw, float t)
{
    float local = draw_local_time(draw, t);
    use_random_stream(draw->part);
    part_update(draw->part, local);
    pose_camera(part_scene(draw->part), local);
}

// The mirror section's frame without drawing, but for the last capture
// before the reflection freezes when the first frame drawn comes after it.
void pass_mirror(float t, float next)
{
    float local = t - section_start[SECTION_MIRROR];
    float next_local = next - section_start[SECTION_MIRROR];
    Scene* scene = mirror_scene();
    use_random_stream(section_plans[SECTION_MIRROR].draws[0].part);
    mirror_update(local);
    if (local < MIRROR_CAPTURE_END && next_local >= MIRROR_CAPTURE_END && scene && mirror_texture_id() >= 0) {
        draw_clear(DRAW_COLOUR_BUFFER, 0.0f, 0.0f, 0.0f);
        capture_mirror(scene, local, mirror_texture_id());
    }
    mirror_surface_update(local);
    pose_camera(scene, local);
}

void pass_frame(const Playing& playing, float t, float next)
{
    int index = section_index;
    if (index < 0 || index >= SECTION_COUNT) return;
    if (index == SECTION_MIRROR) {
        if (playing.part[section_plans[index].draws[0].part]) pass_mirror(t, next);
        return;
    }
    if (index == SECTION_WAVE) {
        draw_wave_mask(t, section_start[SECTION_WAVE]);
        draw_set_scissor_test(false);
    }
    const SectionPlan* plan = &section_plans[index];
    for (int i = 0; i < plan->draw_count; ++i)
        if (playing.part[plan->draws[i].part]) pass_part(&plan->draws[i], t);
    if (index == SECTION_NOISE && t - section_start[index] > NOISE_FROM) pass_noise_overlay();
}

} // namespace

float fixed_frame_time(float from, long k, float fps)
{
    return grid_time(grid_index(from, fps) + static_cast<double>(k), fps);
}

void bring_demo_to(float t, float fps)
{
    frame_time = 1.0f / fps;
    int target = section_at(t);
    if (target < 0 || target >= SECTION_COUNT) return;
    Playing playing = {};
    int first = target;
    for (int part = 1; part <= PART_COUNT; ++part) {
        int intro = part_intro_section(part);
        if (intro > target || !part_shown_from(part, target)) continue;
        playing.part[part] = true;
        if (intro < first) first = intro;
    }
    // From just before the earliest of those parts' sections: every step
    // from there on starts its section as a run from 0 does.
    section_index = first - 1;
    draw_set_stencil_test(false);
    double last = grid_index(t, fps);
    double k = std::ceil(static_cast<double>(section_start[first]) * fps - (last - std::floor(last)));
    k += last - std::floor(last);
    while (k > 0.0 && grid_time(k - 1.0, fps) >= section_start[first]) k -= 1.0;
    while (grid_time(k, fps) < section_start[first]) k += 1.0;
    for (; k < last; k += 1.0) {
        float u = grid_time(k, fps);
        advance_sections(u);
        pass_frame(playing, u, grid_time(k + 1.0, fps));
    }
}
