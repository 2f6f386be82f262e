/*
 * Poses a model by mixing two of its frames into a mesh's vertices. place_model_frame compares the
 * wanted range with the one stored in the model: a new range with blend_in goes through
 * blend_into_range, everything else through play_range. Both update the model's playback state and
 * return a FramePair, which write_pose turns into positions. The state is kept per model, not per
 * mesh, so meshes showing the same model share its blend and its last frame.
 */
#include "models/model.h"

#include "shell/log.h"

#include <cmath>

namespace {

// The two frames shown and how far the pose has gone from the first to
// the second.
struct FramePair {
    int a;
    int b;
    // 0 shows a alone, 1 shows b alone.
    float w;
};

Model* named_model(const char* name)
{
    int m = find_model(name);
    if (m < 0) fatal_errorf("Model %s not found!", name);
    return &models[m];
}

// Both ends must be frames of the model. A reversed range is allowed: it
// can be blended towards (its first frame), and cycling it holds that frame.
void check_range(const Model* model, int first, int last)
{
    int frames = model->header.num_frames;
    if (first < 0 || first >= frames || last < 0 || last >= frames)
        fatal_errorf("Model %s has frames 0 to %d; frames %d to %d cannot be played", model->name, frames - 1, first,
                     last);
}

// Loops over first .. last, interpolating between neighbours and from last
// back to first. Whole frames count down from negative phases as well, so
// the frames shown always lie inside the range.
FramePair cycle(double phase, int first, int last)
{
    // A phase that is infinite or not a number would make the frame index meaningless, so it
    // counts as 0.
    if (!std::isfinite(phase)) phase = 0.0;
    const double whole = std::floor(phase);
    const int n = last - first + 1;
    // A reversed range holds its first frame; without this, fmod could get a divisor of 0.
    if (n < 1) return {first, first, static_cast<float>(phase - whole)};
    double step = std::fmod(whole, static_cast<double>(n));
    // fmod keeps the sign of its first operand. For range 4 to 6 and phase -0.25, whole is -1 and
    // step goes from -1 to 2: the pose is 0.75 of the way from frame 6 back to frame 4.
    if (step < 0.0) step += n;
    const int a = static_cast<int>(step);
    return {first + a, first + (a + 1) % n, static_cast<float>(phase - whole)};
}

// Moves from the frame shown last to the new range's first frame within one frame's time. The
// first call marks the start time; at 10 frames per second, a call 0.05 s later gives phase 0.5,
// halfway. The range is stored only once the phase reaches 1, so until then place_model_frame
// still sees it as new and comes back here.
FramePair blend_into_range(Model* model, float t, int first, int last, float rate)
{
    if (!model->started) {
        model->start_time = t;
        model->started = 1;
    }
    model->phase = (t - model->start_time) * rate;
    if (model->phase >= 1.0f) {
        model->range_first = first;
        model->range_last = last;
        model->started = 0;
        return cycle(static_cast<double>(model->phase) - 1.0, first, last);
    }
    // A time before the start, or a phase that is not a number, holds the old frame.
    const float w = std::isfinite(model->phase) && model->phase > 0.0f ? model->phase : 0.0f;
    return {model->current_frame, first, w};
}

FramePair play_range(Model* model, float t, int first, int last, float rate)
{
    model->phase = (t - model->start_time) * rate;
    const FramePair pair = cycle(model->phase, first, last);
    // Keeps the nearer of the two frames as the starting point of a later blend.
    model->current_frame = pair.w < 0.5f ? pair.a : pair.b;
    return pair;
}

void write_pose(const Model* model, const FramePair& pair, Vertex* out, bool copy_template)
{
    const int count = model->header.num_verts;
    // Frames lie one after another, num_verts positions each. The cast comes first so that the
    // product is computed in size_t and not in int.
    const vec3* a = model->frames + static_cast<size_t>(pair.a) * count;
    const vec3* b = model->frames + static_cast<size_t>(pair.b) * count;
    const float keep = 1.0f - pair.w;
    for (int i = 0; i < count; ++i) {
        out[i].position = {a[i].x * keep + b[i].x * pair.w, a[i].y * keep + b[i].y * pair.w,
                           a[i].z * keep + b[i].z * pair.w};
        if (copy_template) {
            out[i].uv[0] = model->vertices[i].uv[0];
            out[i].uv[1] = model->vertices[i].uv[1];
        }
    }
}

} // namespace

// After this the stored range is 0 to 0, so with blend_in any other range blends in from frame 0.
void reset_model_animation(Model* model)
{
    model->current_frame = 0;
    model->range_first = 0;
    model->range_last = 0;
    model->phase = 0.0f;
    model->start_time = 0.0f;
    model->started = 0;
}

void reset_model_animations()
{
    for (int i = 0; i < model_count; ++i) reset_model_animation(&models[i]);
}

float place_model_frame(const char* name, Mesh* mesh, Vertex* vertices, float t, int first_frame, int last_frame,
                        float frame_rate, bool copy_template, bool blend_in)
{
    Model* model = named_model(name);
    check_range(model, first_frame, last_frame);
    // A negative start would make write_pose write in front of the vertex array.
    if (mesh->first_vertex < 0)
        fatal_errorf("Mesh %.64s starts at vertex %d and cannot hold model %s", mesh->name, mesh->first_vertex, name);
    const bool new_range = model->range_first != first_frame || model->range_last != last_frame;
    const FramePair pair = blend_in && new_range ? blend_into_range(model, t, first_frame, last_frame, frame_rate)
                                                 : play_range(model, t, first_frame, last_frame, frame_rate);
    write_pose(model, pair, vertices + mesh->first_vertex, copy_template);
    mesh->vertex_count = model->header.num_verts;
    mesh->face_count = model->header.num_tris;
    mesh->pivot = {0.0f, 0.0f, 0.0f};
    // Faces are copied unchanged, so their indices stay those of the model, counted from its own
    // first vertex.
    if (copy_template)
        for (int f = 0; f < model->header.num_tris; ++f) mesh->faces[f] = model->faces[f];
    // In the wrap from 6 back to 4 above, this gives 6.75.
    return static_cast<float>(pair.a) + pair.w;
}
