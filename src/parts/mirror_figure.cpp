// The figure's walk to the mirror, the two fountains, the sparks from the
// spout, the embers at the figure's hand and the room's flickering lights.
#include "animation/mesh_ops.h"
#include "models/model.h"
#include "parts/mirror_state.h"
#include "shell/random.h"
#include "shell/pi.h"

#include <climits>
#include <cmath>

// Fountain cones: wide at the base, narrow at the top.
static const float CONE_LOW = 18.0f, CONE_HIGH = 7.0f, RISE = 40.0f, BASE = 125.0f;
static const float FOUNTAIN_X[2] = {-113.0f, 107.0f};

// Linear from base to top: f = 0 gives 18, 0.5 gives 12.5 and 1 gives 7. f is not clamped.
static float cone_radius(float f) { return (1.0f - f) * CONE_LOW + f * CONE_HIGH; }

// Yields modulus evenly spaced values from 0: (100, 50) runs from 0 to 1.98 in steps of 0.02,
// which times PI is almost a full turn.
static float random_fraction(int modulus, float divisor)
{
    return static_cast<float>(demo_rand() % modulus) / divisor;
}

int chance_divisor(float period, float d)
{
    // In float, as the frame times are: 2.5 / 0.05 must come out 50.
    float n = period / d;
    // Written as a negated comparison so that a NaN also ends up here. A divisor of 1 makes the
    // event happen on every frame.
    if (!(n >= 1.0f)) return 1;
    // A zero d makes n infinite, and converting a float of 2^31 or more to int is undefined, so
    // the result is capped.
    if (n >= 2147483648.0f) return INT_MAX;
    return static_cast<int>(n);
}

void set_up_mirror_lights(Scene* scene)
{
    Light* lights = scene->lights;
    for (int i = 0; i < 2 * FOUNTAIN_PARTICLES; ++i) {
        // Integer division sends lights 0 to 99 to the first fountain and 100 to 199 to the
        // second, matching LIGHT_FOUNTAIN_A and LIGHT_FOUNTAIN_B.
        int fountain = i / FOUNTAIN_PARTICLES;
        float a = random_fraction(100, 50.0f) * PI;
        float f = random_fraction(100, 100.0f);
        float rho = random_fraction(100, 100.0f);
        // Angle and radius fraction are kept because update_fountain recomputes x and z from them
        // as the cone narrows; only the height lives in the light itself.
        mirror.fountain_angle[i] = a;
        mirror.fountain_radius[i] = rho;
        float r = cone_radius(f);
        lights[i].position = {r * std::sin(a) * rho + FOUNTAIN_X[fountain], f * RISE + 120.0f, r * std::cos(a) * rho};
        lights[i].intensity = 0.0f;
        lights[i].lights_meshes = 0;
        lights[i].glow_size = fountain == 0 ? 2.0f : 3.0f;
    }
    for (int s = 0; s < SPARK_COUNT; ++s) {
        mirror.spark_active[s] = 0;
        mirror.spark_age[s] = 0.0f;
        Light* spark = &lights[LIGHT_SPARKS + s];
        spark->glow_size = 0.4f;
        spark->flare_strength = 1.0f;
        spark->lights_meshes = 0;
        spark->flare_texture = 8;
    }
    for (int e = 0; e < EMBER_COUNT; ++e) {
        Light* ember = &lights[LIGHT_EMBERS + e];
        ember->glow_size = 3.0f;
        ember->intensity = 0.0f;
        ember->flare_strength = 1.0f;
        ember->lights_meshes = 0;
        ember->flare_texture = 0;
        ember->color[0] = 1.0f;
        // Green doubles as the ember's remaining life in update_embers, so random starts keep the
        // embers from burning out together.
        ember->color[1] = random_fraction(100, 100.0f);
        ember->color[2] = 0.0f;
    }
    Light* hand = &lights[LIGHT_HAND];
    hand->color[0] = 1.0f, hand->color[1] = 0.6f, hand->color[2] = 0.2f;
    hand->lights_meshes = 1;
    hand->glow_size = 0.0f;
    hand->range_full = 80.0f;
    hand->range_end = 200.0f;
}

// Leaves range_full and range_end alone; a caller that wants particular ranges sets them itself,
// as the fill and orange lights do.
static void set_point_light(Light* light, vec3 position, float r, float g, float b, float intensity)
{
    light->position = position;
    light->color[0] = r, light->color[1] = g, light->color[2] = b;
    light->glow_size = 0.0f;
    light->intensity = intensity;
    light->lights_meshes = 1;
}

void set_up_room_lights(Scene* scene)
{
    Light* lights = scene->lights;
    set_point_light(&lights[LIGHT_FILL], {-60.0f, 40.0f, 50.0f}, 0.7f, 0.8f, 1.0f, 1.0f);
    lights[LIGHT_FILL].range_full = 200.0f;
    lights[LIGHT_FILL].range_end = 600.0f;
    for (int k = 0; k < 2; ++k) {
        Light* orange = &lights[LIGHT_ORANGE_A + k];
        set_point_light(orange, {FOUNTAIN_X[k], 140.0f, 0.0f}, 1.0f, 0.3f, 0.0f, 1.0f);
        orange->range_full = 100.0f;
        orange->range_end = 200.0f;
    }
    set_point_light(&lights[LIGHT_LIGHTNING], {-120.0f, 100.0f, 70.0f}, 0.4f, 0.4f, 1.0f, 30.0f);
}

// The seven poses: standing through the credits, running up to the mirror
// while turning towards it, pointing (the embers start), looking round,
// the touch, standing again, then the step into the glass.
bool figure_pose(float t, FigurePose* pose)
{
    const vec3 spot = {30.0f, -30.0f, 56.0f};
    // Returns before *pose is written, so a caller must not read the pose after false.
    if (t >= 35.0f) return false;
    *pose = {};
    if (t < 20.0f) {
        *pose = {0, 39, 6.0f, HALF_PI, {136.0f, -30.0f, 176.0f}, false};
    } else if (t < 24.0f) {
        // The run ends where the next pose stands: at s = 4 the angle is 0.75 PI + HALF_PI = 1.25
        // PI, x is 136 - 106 = 30 and z is 176 - 120 = 56. Changing a rate, the duration or spot
        // alone makes the figure jump at t = 24.
        float s = t - 20.0f;
        *pose = {40, 45, 3.0f, s * 0.1875f * PI + HALF_PI,
                 {136.0f - s * 26.5f, -30.0f, 176.0f - s * 30.0f}, false};
    } else if (t < 27.0f) {
        *pose = {123, 134, 4.0f, static_cast<float>(1.25 * PI_DOUBLE), spot, t >= 25.5f};
    } else if (t < 29.0f) {
        *pose = {16, 39, 4.0f, static_cast<float>(1.25 * PI_DOUBLE) - (t - 27.0f) / 8.0f * PI, spot, false};
    } else if (t < 31.0f) {
        *pose = {72, 83, 6.0f, PI, spot, false};
    } else if (t < 33.5f) {
        *pose = {16, 39, 4.0f, PI, spot, false};
    } else {
        // s runs from 0 to 1.5. z starts at 56 and crosses the glass plane z = 0 near s = 0.93,
        // about t = 34.4, inside the time window of the bulge in touch_and_bulge.
        float s = t - 33.5f;
        *pose = {66, 71, 2.0f, PI, {30.0f - s * 10.0f, -30.0f, 56.0f - std::sin(s * PI / 6.0f) * 120.0f}, false};
    }
    return true;
}

void update_figure(float t)
{
    Scene* scene = mirror.scene;
    Mesh* figure = &scene->meshes[find_mesh(scene, MIRROR_FIGURE)];
    FigurePose pose;
    if (figure_pose(t, &pose)) {
        mirror.figure_frame = place_model_frame(MIRROR_FIGURE, figure, scene->vertices, t, pose.first_frame,
                                                pose.last_frame, pose.rate, false, true);
        // The offset comes last so that it is neither scaled nor turned, and the normals are
        // computed from the final positions.
        scale_mesh(figure, scene->vertices, 3.0f, 3.0f, 3.0f);
        rotate_mesh(figure, scene->vertices, 0.0f, 1.0f, 0.0f, pose.angle);
        translate_mesh(figure, scene->vertices, pose.offset.x, pose.offset.y, pose.offset.z);
        compute_normals(figure, scene->vertices);
        // Only ever switches on here: the later poses have lights_up false, yet the embers go on
        // burning until t = 35 clears glow.
        if (pose.lights_up) mirror.glow = 1;
    }
    if (t >= 35.0f) {
        // Empties the mesh. Clearing glow as well keeps update_embers from reading a hand vertex
        // that no longer belongs to a figure, as the shards later overwrite that space.
        figure->face_count = 0;
        figure->vertex_count = 0;
        mirror.glow = 0;
    }
}

void update_room_lights(Scene* scene, float d)
{
    Light* lightning = &scene->lights[LIGHT_LIGHTNING];
    // Drawn anew each frame, so a flash lasts one frame unless the next draw hits too. With d =
    // 0.05 the chance is 1 in 50, on average one flash in 2.5 seconds.
    bool flash = demo_rand() % chance_divisor(2.5f, d) == 0;
    lightning->intensity = flash ? 2.0f : 0.0f;
    scene->fog_color[2] = flash ? 0.5f : 0.2f;
    scene->lights[LIGHT_ORANGE_A].intensity = random_fraction(100, 100.0f) + 0.5f;
    scene->lights[LIGHT_ORANGE_B].intensity = random_fraction(100, 100.0f) + 0.5f;
}

void fountain_colour(Light* light, float f, float radius)
{
    float b = ((1.0f - radius) - f) / 1.5f;
    // Squared only when positive: squaring a negative value would turn it positive and make blue
    // grow again towards the top.
    if (b > 0.0f) b *= b;
    light->color[0] = 1.0f - f;
    light->color[1] = (1.0f - 2.0f * f) - radius / 18.0f;
    light->color[2] = b;
}

// Fountain A rises slower than B and its reborn particles start lower.
static void update_fountain(Scene* scene, int fountain, float rise, float rebirth_spread)
{
    for (int k = 0; k < FOUNTAIN_PARTICLES; ++k) {
        int i = fountain * FOUNTAIN_PARTICLES + k;
        Light* light = &scene->lights[i];
        float a = mirror.fountain_angle[i], rho = mirror.fountain_radius[i];
        light->position.y += rise;
        // Fraction of the climb from y = 125 to 165: y = 145 gives 0.5 and a cone radius of 12.5.
        float f = (light->position.y - BASE) / RISE;
        light->position.x = cone_radius(f) * std::sin(a) * rho + FOUNTAIN_X[fountain];
        light->position.z = cone_radius(f) * std::cos(a) * rho;
        if (f > 1.0f) {
            a = mirror.fountain_angle[i] = random_fraction(100, 50.0f) * PI;
            rho = mirror.fountain_radius[i] = random_fraction(100, 100.0f);
            light->position.x = std::sin(a) * rho * CONE_LOW + FOUNTAIN_X[fountain];
            // rebirth_spread is a divisor, so a larger value narrows the spread: 30 reaches 3.3
            // above BASE, 50 only 1.98.
            light->position.y = BASE + random_fraction(100, rebirth_spread);
            light->position.z = std::cos(a) * rho * CONE_LOW;
            // Without this the reborn particle would show the colour of the top for one frame.
            f = 0.0f;
        }
        fountain_colour(light, f, rho);
    }
}

void update_fountains(Scene* scene, float d)
{
    // The full climb of 40 units takes 1.7 seconds here and one second in the other fountain.
    update_fountain(scene, 0, d * RISE / 1.7f, 30.0f);
    update_fountain(scene, 1, d * RISE, 50.0f);
}

// Sparks fall from the spout along parabolas and fade from white to red
// within a second.
void update_sparks(Scene* scene, float d)
{
    for (int s = 0; s < SPARK_COUNT; ++s) {
        Light* spark = &scene->lights[LIGHT_SPARKS + s];
        if (!mirror.spark_active[s]) {
            spark->glow_size = 0.0f;
            spark->flare_strength = 0.0f;
            continue;
        }
        // Age advances by 6 a second and ends at 6, hence a life of one second. By then the spark
        // has dropped 36 units and moved 13.8 sideways. The frame that passes 6 still draws it;
        // the next one hides it.
        mirror.spark_age[s] += d * 6.0f;
        if (mirror.spark_age[s] > 6.0f) mirror.spark_active[s] = 0;
        float e = mirror.spark_age[s], a = mirror.spark_angle[s];
        spark->position = {std::sin(a) * e * 2.3f - 88.0f, 162.0f - e * e, std::cos(a) * e * 2.3f + 219.0f};
        spark->color[0] = 1.0f - e / 6.0f;
        spark->color[1] = 1.0f - e / 5.0f;
        spark->color[2] = 1.0f - e / 3.0f;
        spark->glow_size = 0.3f;
        spark->intensity = 0.0f;
        spark->flare_strength = random_fraction(10, 20.0f) + 0.5f;
    }
    // Each attempt succeeds about once a second, so some 12 sparks start per second whatever the
    // frame rate; at d = 0.05 that is 12 tries at 1 in 20. With a life of one second, the 20 slots
    // usually suffice, and a launch without a free slot is dropped.
    for (int attempt = 0; attempt < 12; ++attempt) {
        if (demo_rand() % chance_divisor(1.0f, d) != 0) continue;
        int free_spark = -1;
        for (int s = 0; s < SPARK_COUNT; ++s)
            if (!mirror.spark_active[s]) free_spark = s;
        if (free_spark < 0) continue;
        mirror.spark_age[free_spark] = 0.0f;
        mirror.spark_angle[free_spark] = random_fraction(360, 180.0f) * PI;
        mirror.spark_active[free_spark] = 1;
    }
}

// Shifts each axis on its own by -5 to 4.9.
static vec3 near_hand(vec3 hand)
{
    float x = random_fraction(100, 10.0f) - 5.0f;
    float y = random_fraction(100, 10.0f) - 5.0f;
    float z = random_fraction(100, 10.0f) - 5.0f;
    return {hand.x + x, hand.y + y, hand.z + z};
}

// Embers rise from the raised hand and burn out from yellow to red.
void update_embers(Scene* scene, float d)
{
    Light* lights = scene->lights;
    if (!mirror.glow) {
        // Relies on the hand light following directly after the embers. The embers' flare_strength
        // is not cleared, so moving them down to y = -500 is what takes them out of the room.
        for (int i = LIGHT_EMBERS; i <= LIGHT_HAND; ++i) {
            lights[i].intensity = 0.0f;
            lights[i].position.y = -500.0f;
        }
        return;
    }
    const Mesh* figure = &scene->meshes[find_mesh(scene, MIRROR_FIGURE)];
    // Needs update_figure to have run earlier in the frame, as that is what moves this vertex to
    // its current place.
    vec3 hand = scene->vertices[figure->first_vertex + MIRROR_HAND_VERTEX].position;
    for (int e = 0; e < EMBER_COUNT; ++e) {
        Light* ember = &lights[LIGHT_EMBERS + e];
        // Green is the life clock. A reborn ember starts between 0.775 and 1 and loses 1.5 a
        // second, so it lives about 0.52 to 0.67 seconds and climbs 15 to 20 units before it
        // returns to the hand.
        ember->color[1] -= d * 1.5f;
        ember->flare_strength = ember->color[1];
        ember->position.y += d * 30.0f;
        if (ember->color[1] < 0.0f) {
            ember->position = near_hand(hand);
            ember->color[1] = 1.0f - random_fraction(10, 40.0f);
        }
    }
    lights[LIGHT_HAND].position = near_hand(hand);
    lights[LIGHT_HAND].intensity = random_fraction(100, 70.0f);
}
