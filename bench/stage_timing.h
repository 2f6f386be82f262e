// The render pass split into its stages, each timed on its own. The stages
// that draw end with glFinish, so their time includes OpenGL's work.
#pragma once

struct Scene;

enum RenderStage {
    STAGE_CAMERA_AND_CLEAR,   // camera, projection, fog, clear (OpenGL)
    STAGE_COPY_AND_ANIMATE,   // working copies, key animation (ours)
    STAGE_LIGHTING,           // vertex lighting (ours)
    STAGE_VIEW,               // view transform (ours)
    STAGE_FACES,              // both face passes (ours + OpenGL)
    STAGE_GLOWS,              // glows, probes and flares (ours + OpenGL)
    STAGE_COUNT,
};

extern const char* const stage_names[STAGE_COUNT];
// Stages that call no OpenGL at all.
bool stage_is_software(int stage);

// Renders the scene at time t as render_scene does, with glFinish after
// each drawing stage, and adds each stage's seconds to seconds[].
void render_in_stages(Scene* scene, float t, double seconds[STAGE_COUNT]);
// Seconds on a monotonic clock.
double bench_clock();
