// The gang part's choreography: the figure through the warp and down the
// corridor, the embers from its hand, the warp's particles and tube, the
// loose wall piece.
#include "parts/gang.h"
#include "parts/gang_state.h"

#include "animation/mesh_ops.h"
#include "models/model.h"
#include "shell/frame.h"
#include "shell/random.h"
#include "shell/pi.h"

#include <cmath>

// The figure's timed stretches: each from its start (the first one after
// it) to just before its end.
bool gang_figure_pose(float t, GangPose* pose)
{
    // Five sixths of PI, where the turns starting at 17 s and 28 s end: PI - 0.5 / 3 * PI and PI -
    // 3 / 18 * PI. The stretches that follow start from it, so the heading does not jump.
    const float walk_angle = 2.617993878f;
    // On false the pose is left unwritten, so the caller must not use it.
    if (t <= 7.0f || t >= 35.0f) return false;
    *pose = GangPose{t, 40, 45, 4.0f, false, true, PI, {0, 0, 0}};
    if (t < 10.0f) {
        *pose = GangPose{0.0f, 115, 115, 2.0f, true, true, PI, {0, 0, ARRIVAL_DEPTH}};
    } else if (t < 15.0f) {
        pose->first_frame = 0, pose->last_frame = 39, pose->rate = 6.0f;
    } else if (t < 17.0f) {
        // The height stays at 2 until 16.5 s, then drops by 14 a second to -5 at 17 s, the height
        // of the later stretches.
        float y = t < 16.5f ? 2.0f : 2.0f - (t - 16.5f) * 14.0f;
        pose->offset = {0.0f, y, -(t - 15.0f) * 40.0f};
    } else if (t < 17.5f) {
        pose->angle = PI - (t - 17.0f) / 3.0f * PI;
        pose->offset = {-(t - 17.0f) * 20.0f, -5.0f, -80.0f - (t - 17.0f) * 40.0f};
    } else if (t < 19.0f) {
        pose->angle = 2.6179938f;
        pose->offset = {-10.0f - (t - 17.5f) * 30.0f, -5.0f, -80.0f - (t - 17.0f) * 40.0f};
    } else if (t < 20.0f) {
        pose->angle = (t - 19.0f) / 6.0f * PI + walk_angle;
        pose->offset = {-10.0f - (t - 17.5f) * 30.0f, -5.0f, -80.0f - (t - 17.0f) * 40.0f};
    } else if (t < 23.0f) {
        // Each stretch starts where the one before ended, so changing a speed or a time means
        // adjusting the constants after it. At 20 s the previous formula gives x = -10 - 75 = -85
        // and z = -80 - 120 = -200, the constants used here.
        pose->offset = {-(t - 20.0f) * 5.0f - 85.0f, -5.0f, -200.0f - (t - 20.0f) * 40.0f};
    } else if (t < 26.0f) {
        pose->first_frame = 0, pose->last_frame = 39, pose->rate = 5.0f;
        pose->offset = {-100.0f, -5.0f, -320.0f};
    } else if (t < 28.0f) {
        pose->first_frame = 112, pose->last_frame = 122, pose->rate = 5.0f;
        pose->offset = {-100.0f, -5.0f, -320.0f};
    } else if (t < 31.0f) {
        pose->angle = PI - (t - 28.0f) / 18.0f * PI;
        pose->offset = {-(t - 28.0f) * 10.0f - 100.0f, -5.0f, -320.0f - (t - 28.0f) * 40.0f};
    } else {
        pose->angle = walk_angle - (t - 31.0f) / 24.0f * PI;
        pose->offset = {-(t - 31.0f) * 30.0f - 130.0f, -5.0f, -440.0f - (t - 31.0f) * 30.0f};
    }
    return true;
}

void gang_arrive(const Mesh* figure, Vertex* vertices, float t)
{
    Vertex* v = vertices + figure->first_vertex;
    const int n = figure->vertex_count;
    for (int j = 0; j < n; ++j) {
        // Each vertex travels for one second, and the starts are spread over two. With 600
        // vertices at t = 8.5, vertex 0 has arrived, vertex 300 has s = 0.5 and is half way, and
        // vertex 599 has not left. By 10 s the last one is there, so the next stretch can begin at
        // offset zero without a jump.
        float s = (t - 7.0f) - static_cast<float>(j) / static_cast<float>(n) * 2.0f;
        if (s >= 0.0f && s <= 1.0f)
            v[j].position.z -= s * ARRIVAL_DEPTH;
        else if (s > 1.0f)
            v[j].position.z -= ARRIVAL_DEPTH;
    }
}

static void pose_figure(float t)
{
    GangPose pose;
    if (!gang_figure_pose(t, &pose)) return;
    Mesh* figure = &gang.meshes[gang.figure];
    place_model_frame(FIGURE, figure, gang.vertices, pose.time, pose.first_frame, pose.last_frame, pose.rate,
                      pose.copy_template, pose.blend_in);
    rotate_mesh(figure, gang.vertices, 0.0f, 1.0f, 0.0f, pose.angle);
    translate_mesh(figure, gang.vertices, pose.offset.x, pose.offset.y, pose.offset.z);
    // Comes after the turn and the move, so that the vertices travel along the scene's z axis, and
    // before the normals, which depend on the final positions.
    if (t < 10.0f) gang_arrive(figure, gang.vertices, t);
    compute_normals(figure, gang.vertices);
}

static float jitter() { return static_cast<float>(demo_rand() % 100) / 33.0f - 1.5f; }

static vec3 near_hand()
{
    const Mesh* figure = &gang.meshes[gang.figure];
    // Reads the vertex as posed in this frame, which is why gang_update poses the figure before it
    // moves the embers.
    vec3 hand = gang.vertices[figure->first_vertex + GANG_HAND_VERTEX].position;
    float x = jitter(), y = jitter(), z = jitter();
    return {hand.x + x, hand.y + y, hand.z + z};
}

static void move_embers(float d)
{
    for (int i = GANG_FIRST_EMBER; i < GANG_HAND_LIGHT; ++i) {
        Light* ember = &gang.lights[i];
        // Losing green turns the ember from yellow to red while it weakens and rises. Reborn with
        // green 1.0 it lasts about 0.67 s and climbs some 6.7 units.
        ember->color[1] -= d * 1.5f;
        ember->flare_strength = ember->color[1];
        ember->position.y += d * 10.0f;
        if (ember->color[1] < 0.0f) {
            ember->position = near_hand();
            ember->color[1] = 1.0f - static_cast<float>(demo_rand() % 10) / 40.0f;
        }
    }
    Light* hand = &gang.lights[GANG_HAND_LIGHT];
    hand->position = near_hand();
    hand->intensity = static_cast<float>(demo_rand() % 100) / 130.0f + 0.8f;
}

void gang_move_warp_particles(Light* lights, int first, int count, float t, float d)
{
    // The share of the distance to the axis that is left after this frame: with d = 1/60 it is
    // 0.955.
    const float pull = 1.0f - 2.7f * d;
    for (int i = first; i < count; ++i) {
        Light* p = &lights[i];
        p->flare_strength += d * 2.0f;
        if (p->flare_strength > 2.0f) {
            p->flare_strength = 0.0f;
            p->position.x = static_cast<float>(demo_rand() % 160) / 2.0f - 30.0f;
            p->position.y = static_cast<float>(demo_rand() % 180) / 2.0f;
            // Visibility is decided at rebirth only, so a particle reborn at 9.9 s goes on showing
            // until its cycle ends, about a second later.
            p->glow_size = t >= 5.0f && t <= 10.0f ? 0.3f : 0.0f;
        } else {
            p->position.x = pull * (p->position.x - WARP_X) + WARP_X;
            p->position.y = pull * (p->position.y - WARP_Y) + WARP_Y;
        }
    }
}

static void scroll_warp(float t)
{
    Vertex* v = gang.vertices + gang.meshes[gang.warp].first_vertex;
    for (int k = 0; k < 16; ++k) {
        // Maps the sine's -1 to 1 onto 0 to 1. The texture runs across and back around the ring,
        // so it meets itself without a seam.
        float u = ring_sine(k) / 2.0f + 0.5f;
        v[2 * k].uv[0] = u, v[2 * k].uv[1] = -t;
        v[2 * k + 1].uv[0] = u, v[2 * k + 1].uv[1] = 1.0f - t;
    }
}

static void set_warp_alpha(Mesh* warp, float alpha)
{
    // Loops over the constant, not warp->face_count: that is still 0 when the fade-in sets the
    // first alpha after the tube was hidden.
    for (int f = 0; f < GANG_WARP_FACES; ++f) warp->faces[f].alpha = alpha;
}

void gang_set_warp_visibility(Mesh* warp, float t)
{
    if (t < 6.0f || t >= 11.0f) {
        set_warp_alpha(warp, 0.0f);
        warp->vertex_count = 0;
        warp->face_count = 0;
    } else if (t < 7.0f) {
        set_warp_alpha(warp, t - 6.0f);
        warp->vertex_count = GANG_WARP_VERTICES;
        warp->face_count = GANG_WARP_FACES;
    } else if (t >= 10.0f) {
        // From 7 to 10 s no branch applies, and the tube keeps the counts and the nearly full
        // alpha of the last fade-in frame. Here it fades out: t = 10.25 gives 0.75.
        set_warp_alpha(warp, 1.0f - (t - 10.0f));
    }
}

// From 26.5 s two corners of a wall piece come loose and swing, ever less.
static void swing_wall(float t)
{
    if (!(t > 26.5f)) return;
    const int w = mesh_named(LOOSE_WALL)->first_vertex;
    const float tau = t - 26.5f;
    Vertex* v = gang.vertices;
    // At tau = 0 the sine is -1, so both corners start from x = -119: -40 - 79 here and -35 - 84
    // below.
    v[w + 1].position.x = std::sin(0.6f * PI * tau - HALF_PI) * (40.0f - 5.0f * tau) - 79.0f;
    v[w + 2].position.x = std::sin(0.7f * PI * tau - HALF_PI) * (35.0f - 5.0f * tau) - 84.0f;
    // Heights change during the first second only: corner 1 sinks from 63 to 38 and corner 2 rises
    // from 0 to nearly 10. Afterwards they keep the last values written.
    if (t < 27.5f) {
        v[w + 1].position.y = 63.0f - std::sin(0.5f * PI * tau) * 25.0f;
        v[w + 2].position.y = std::sin(0.55f * PI * tau) * 10.0f;
    }
}

void gang_update(float t)
{
    // Embers and particles advance by this step from their previous state, whereas the figure's
    // pose and the wall's swing are worked out from t.
    const float d = frame_delta();
    pose_figure(t);
    move_embers(d);
    gang_move_warp_particles(gang.lights, GANG_FIRST_PARTICLE, GANG_LIGHTS, t, d);
    scroll_warp(t);
    gang_set_warp_visibility(&gang.meshes[gang.warp], t);
    swing_wall(t);
}
