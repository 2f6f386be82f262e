// The motes: rising from the pool, climbing the walls and gathering into
// the ball of flares.
#include "parts/oil.h"
#include "parts/oil_records.h"

#include "animation/mesh_ops.h"
#include "shell/random.h"

#include <algorithm>
#include <cmath>

// Up to t = 21 the limit passes through unchanged. Then it grows by 80 a second, 160 at t = 23,
// and is full at t = 26. After 36 it shrinks by 60 a second, 280 at t = 38, and stops at 0.
int oil_mote_limit(int limit, float t)
{
    if (t > 21.0f) limit = std::min(static_cast<int>((t - 21.0f) * 80.0f), static_cast<int>(OIL_MOTES));
    if (t > 36.0f) limit = std::max(static_cast<int>(OIL_MOTES) - static_cast<int>((t - 36.0f) * 60.0f), 0);
    return limit;
}

namespace {

void rebirth_mote(Light* mote, int i, int limit)
{
    const bool climber = i % 4 == 0;
    mote->position.x = static_cast<float>(rand_offset(300, 150));
    // Subtracting the climb instead of setting 0 keeps the overshoot: a climber at 251.5 restarts
    // at 1.5.
    mote->position.y -= climber ? 250.0f : 120.0f;
    // Multiples of 32 are climbers too, so one shown climber in eight adds to the ball when it
    // finishes, up to the cap.
    if (i % 32 == 0 && i <= limit && oil_state.gathered < OIL_MAX_GATHERED) oil_state.gathered += 1;
    mote->position.z = static_cast<float>(rand_offset(300, 150));
    set_rgb(mote->color, 1.0f, 1.0f, 0.0f);
    mote->flare_strength = 0.0f;
    mote->flare_texture = demo_rand() % 4 + 4;
}

// Up the wall nearest to the mote and over in an arch to the centre axis,
// which it reaches at height 250.
void climb_mote(Light* mote, float d)
{
    vec3* p = &mote->position;
    mote->flare_texture = 0;
    set_rgb(mote->color, 1.0f, 1.0f, 1.0f);
    p->y += d * 100.0f;
    // The sine falls from 150 at height 120 to 0 at 250. It replaces the larger of x and z. From x
    // = 100, z = 40, x follows the curve until it drops below 40; from then on the two take turns,
    // so both reach the axis.
    const float c = std::sin((p->y - 120.0f) / 260.0f * PI + HALF_PI) * 150.0f;
    if (std::fabs(p->z) < std::fabs(p->x))
        p->x = p->x < 0.0f ? -c : c;
    else
        p->z = p->z < 0.0f ? -c : c;
    // Starts at 0 at height 120 and sinks to about -4.3 at 250, negative like the ball's dark
    // flares.
    mote->flare_strength = 4.0f - p->y / 30.0f;
}

void rise_mote(Light* mote, float d)
{
    vec3* p = &mote->position;
    p->y += d * 120.0f;
    mote->color[1] = (150.0f - p->y) / 150.0f;
    // Fades in over the first 45 units; the falling branch reaches 0 at height 100 and -0.2 at
    // 120.
    mote->flare_strength = p->y < 45.0f ? p->y / 45.0f : 1.0f - p->y / 100.0f;
    p->x += static_cast<float>(demo_rand() % 100) / 33.3f - 1.5f;
    p->z += static_cast<float>(demo_rand() % 100) / 33.3f - 1.5f;
}

} // namespace

void oil_update_motes(float d)
{
    const int limit = oil_state.mote_limit;
    for (int i = 1; i <= OIL_MOTES; ++i) {
        Light* mote = &oil.lights[i];
        mote->glow_size = 5.0f;
        const float y = mote->position.y;
        const bool climber = i % 4 == 0;
        if (y > 250.0f || (y > 120.0f && !climber))
            rebirth_mote(mote, i, limit);
        else if (y > 120.0f)
            climb_mote(mote, d);
        else
            rise_mote(mote, d);
    }
    // Motes above the limit move on unseen, so they are already spread out when the limit reaches
    // them.
    for (int i = 1; i <= OIL_MOTES; ++i) oil.lights[i].glow_size = i <= limit ? 5.0f : 0.0f;
}

void oil_set_ball_flares(Scene* scene_of_part, int gathered, float height, float t)
{
    // The cap keeps the ball within its lights: 60 / 3 = 20 red and 60 dark fill all 80. With 30
    // gathered, 10 red ones are followed by 30 dark ones.
    const int g = std::min(gathered, static_cast<int>(OIL_MAX_GATHERED));
    const int red = g / 3;
    const auto orbit = [&](int k) {
        const float fk = static_cast<float>(k);
        const float a = std::cos(fk) * t * 5.3f, b = std::sin(fk) * t * 4.0f;
        return vec3{30.0f * std::sin(a) * std::sin(b), height + 30.0f * std::cos(a), 30.0f * std::sin(a) * std::cos(b)};
    };
    Light* ball = &scene_of_part->lights[OIL_FIRST_BALL_LIGHT];
    for (int k = 0; k < red; ++k) {
        Light* flare = &ball[k];
        flare->position = orbit(k);
        flare->intensity = 0.0f;
        flare->flare_strength = 1.7f;
        flare->glow_size = 7.0f;
        set_rgb(flare->color, 1.0f, 0.0f, 0.0f);
        flare->lights_meshes = 0;
        flare->flare_texture = 2;
    }
    // The dark flares restart at orbit 0, so the first ones share their places with the red.
    for (int k = 0; k < g; ++k) {
        Light* flare = &ball[red + k];
        flare->position = orbit(k);
        flare->intensity = 0.0f;
        flare->flare_strength = -1.0f;
        flare->glow_size = 7.0f;
        set_rgb(flare->color, 1.0f, 1.0f, 1.0f);
        flare->lights_meshes = 0;
    }
}
