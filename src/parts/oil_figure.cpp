// The figure: its walk into the hall, the sparks from its hand, its head.
#include "parts/oil.h"
#include "parts/oil_records.h"

#include "animation/mesh_ops.h"
#include "models/model.h"
#include "shell/random.h"
#include "shell/pi.h"

#include <cmath>

namespace {

// A loop of model frames that applies from its time until the next entry's time.
struct WalkStretch {
    float from;
    int first_frame, last_frame;
    float rate;
};

// The figure's moves: walking in along three stretches, turning and waving,
// standing, pointing as the head goes, then standing on.
const WalkStretch FIGURE_STRETCHES[] = {
    {0.0f, 40, 45, 4.0f},   {5.0f, 40, 45, 4.0f},  {7.5f, 40, 45, 4.0f},   {10.0f, 112, 122, 4.0f},
    {11.5f, 0, 39, 6.0f},   {20.0f, 123, 133, 12.0f}, {20.75f, 20, 39, 4.0f},
};

struct Placement {
    float angle;
    vec3 offset;
};

Placement figure_placement(float t)
{
    if (t < 5.0f) return {static_cast<float>(1.25 * PI_DOUBLE), {88.0f + 16.6f * t, 2.0f, 302.0f - 14.8f * t}};
    if (t < 7.5f) {
        const float s = t - 5.0f;
        return {static_cast<float>(1.25 * PI_DOUBLE) - s / 10.0f * PI, {171.0f + s * 18.0f, 2.0f, 228.0f - s * 35.0f}};
    }
    if (t < 10.0f) {
        const float s = t - 7.5f;
        return {PI - s / 10.0f * PI, {216.0f - s * 14.4f, 2.0f, 140.5f - s * 25.0f}};
    }
    if (t < 11.5f) return {0.75f * PI - (t - 10.0f) / 6.0f * PI, {180.0f, 2.0f, 78.0f}};
    return {HALF_PI, {180.0f, 2.0f, 78.0f}};
}

// Gives this frame's hand only after oil_pose_figure has placed the vertices.
vec3 hand_position()
{
    return oil.vertices[oil.meshes[oil_state.figure_mesh].first_vertex + OIL_HAND_VERTEX].position;
}

vec3 near_hand()
{
    const vec3 p = hand_position();
    vec3 q;
    // The offset runs from -5 to 1.6 on each axis.
    q.x = p.x + static_cast<float>(demo_rand() % 100) / 15.0f - 5.0f;
    q.y = p.y + static_cast<float>(demo_rand() % 100) / 15.0f - 5.0f;
    q.z = p.z + static_cast<float>(demo_rand() % 100) / 15.0f - 5.0f;
    return q;
}

} // namespace

void oil_pose_figure(float t)
{
    const Mesh* figure = &oil.meshes[oil_state.figure_mesh];
    const WalkStretch* stretch = &FIGURE_STRETCHES[0];
    // The last entry already begun wins, so the table must stay sorted by time. At t = 8 the third
    // entry is chosen.
    for (const WalkStretch& s : FIGURE_STRETCHES)
        if (t >= s.from) stretch = &s;
    place_model_frame(FIGURE_MODEL, &oil.meshes[oil_state.figure_mesh], oil.vertices, t, stretch->first_frame,
                      stretch->last_frame, stretch->rate, false, true);
    const Placement place = figure_placement(t);
    rotate_mesh(figure, oil.vertices, 0.0f, 1.0f, 0.0f, place.angle);
    translate_mesh(figure, oil.vertices, place.offset.x, place.offset.y, place.offset.z);
    compute_normals(figure, oil.vertices);
}

// Sparks drift up from the figure's hand and die out while its head is on.
void oil_update_embers(float t, float d)
{
    Light* embers = &oil.lights[oil_state.ember_light];
    Light* hand = &embers[OIL_EMBERS];
    // The loop includes index OIL_EMBERS, the hand light. The embers' intensity is 0 from set-up
    // on, so it is the drop in height that takes them out of view.
    if (t >= 21.0f) {
        for (int i = 0; i <= OIL_EMBERS; ++i) {
            embers[i].intensity = 0.0f;
            embers[i].position.y = -500.0f;
        }
        return;
    }
    for (int i = 0; i < OIL_EMBERS; ++i) {
        Light* ember = &embers[i];
        // Green is the ember's life. It loses 1.5 a second and restarts between 0.775 and 1, so an
        // ember lasts about 0.5 to 0.7 s and climbs some 10 to 13 units before it returns to the
        // hand.
        ember->color[1] -= d * 1.5f;
        ember->flare_strength = ember->color[1];
        ember->position.y += d * 20.0f;
        if (ember->color[1] < 0.0f) {
            ember->position = near_hand();
            ember->color[1] = 1.0f - static_cast<float>(demo_rand() % 10) / 40.0f;
        }
    }
    hand->position = near_hand();
    hand->intensity = static_cast<float>(demo_rand() % 100) / 70.0f;
}

// Works on the pose placed in the same frame. The offsets are measured from that pose and not
// summed up over frames, so calling this twice on one pose would move the head twice as far.
void oil_move_head(const Mesh* figure, Vertex* vertices_of_scene, float t)
{
    if (t < 20.0f) return;
    const float s = t - 20.0f;
    for (int i = 0; i < figure->vertex_count; ++i) {
        Vertex* v = &vertices_of_scene[figure->first_vertex + i];
        // The head is picked out by its place in the texture: columns 145 to 165 and rows 134 to
        // 163 in 256ths, bounds excluded.
        const bool head = v->uv[0] > 0.56640625f && v->uv[0] < 0.64453125f && v->uv[1] > 0.5234375f &&
                          v->uv[1] < 0.63671875f;
        if (!head) continue;
        if (t < 21.0f) {
            // At s = 0.5 the head is at 20 - 25 = -5 in height and 75 to the side.
            v->position.y += 20.0f * std::sin(s * PI) - s * 50.0f;
            v->position.x -= s * 150.0f;
        } else {
            v->position.y -= 1000.0f;
        }
    }
}
