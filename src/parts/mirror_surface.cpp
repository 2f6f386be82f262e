// The mirror: the camera behind it for the reflection, the ripple of the
// figure's touch, the bulge before it steps through, and the shattering.
#include "animation/mesh_ops.h"
#include "animation/spline.h"
#include "parts/mirror.h"
#include "parts/mirror_state.h"
#include "shell/frame.h"
#include "shell/random.h"
#include "shell/pi.h"

#include <cmath>

static const float THREE_HALF_PI = 1.5f * PI;

// Takes the angle between the vectors to (-60, 100, 0) and (60, 100, 0) from their dot product.
// From (0, 100, 60) they are (-60, 0, -60) and (60, 0, -60), the dot product is 0 and the result
// 90 degrees.
float mirror_view_angle(vec3 position)
{
    const vec3 a = {-60.0f - position.x, 100.0f - position.y, 0.0f - position.z};
    const vec3 b = {60.0f - position.x, 100.0f - position.y, 0.0f - position.z};
    double dot = static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
    double la = std::sqrt(static_cast<double>(a.x) * a.x + static_cast<double>(a.y) * a.y + static_cast<double>(a.z) * a.z);
    double lb = std::sqrt(static_cast<double>(b.x) * b.x + static_cast<double>(b.y) * b.y + static_cast<double>(b.z) * b.z);
    // On an edge point one vector has no length, and the division below would yield NaN.
    if (la == 0.0 || lb == 0.0) return 180.0f;
    double cosine = dot / (la * lb);
    // Rounding can push the quotient just past 1 or -1, where acos returns NaN.
    if (cosine > 1.0) cosine = 1.0;
    if (cosine < -1.0) cosine = -1.0;
    return static_cast<float>(std::acos(cosine) / PI * 180.0);
}

// The keyed camera reflected in the plane z = 0, looking at the mirror's
// centre line and seeing exactly the mirror's width: its picture becomes
// the mirror's texture.
void mirror_camera(Camera* camera, const Scene* scene, float t)
{
    evaluate_camera(camera, scene, t);
    camera->position.z = -camera->position.z;
    camera->direction.x = 0.0f - camera->position.x;
    camera->direction.z = -(0.0f - camera->position.z);
    // Holds for the capture only; mirror_surface_update sets locks back to 0.
    camera->locks = 15;
    // The edge points lie in z = 0, so the reflected position gives the same angle as the original
    // one.
    camera->fov = mirror_view_angle(camera->position);
}

static float& height(Vertex* grid, int r, int c) { return grid[MIRROR_GRID * r + c].position.z; }

// Advances the surface by one step per call, in place: the left and upper neighbours already hold
// new heights, the others still old ones. On a flat, still grid with one vertex at 60, the
// neighbours before it rise to 15, then it gets v = (30 - 240) / 2 = -105 and drops to 60 - 52.5 -
// 30 = -22.5. The border is never moved, which pins the rim of the glass.
void ripple_step(Vertex* grid, float* velocity)
{
    for (int k = 0; k < MIRROR_GRID; ++k) {
        velocity[k] = velocity[MIRROR_GRID * MIRROR_CELLS + k] = 0.0f;
        velocity[MIRROR_GRID * k] = velocity[MIRROR_GRID * k + MIRROR_CELLS] = 0.0f;
    }
    for (int r = 1; r < MIRROR_CELLS; ++r) {
        for (int c = 1; c < MIRROR_CELLS; ++c) {
            float& z = height(grid, r, c);
            float& v = velocity[MIRROR_GRID * r + c];
            v += (height(grid, r, c - 1) + height(grid, r, c + 1) + height(grid, r + 1, c) + height(grid, r - 1, c) -
                  4.0f * z) / 2.0f;
            z = z + 0.5f * v - 0.5f * z;
        }
    }
}

// The reflection is mirrored left to right; a tilted patch shifts it along
// its normal. A patch without a normal (collapsed) shows the flat mapping.
void mirror_texture_coordinates(Vertex* grid)
{
    for (int r = 0; r < MIRROR_GRID; ++r) {
        for (int c = 0; c < MIRROR_GRID; ++c) {
            Vertex* v = &grid[MIRROR_GRID * r + c];
            const vec3 n = v->normal;
            float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
            float nx = length > 0.0f ? n.x / length : 0.0f;
            float ny = length > 0.0f ? n.y / length : 0.0f;
            // Without tilt u falls from 1 at column 0 to 1/21 at column 20. The normals must be
            // current, so compute_normals has to run first.
            v->uv[0] = nx + (1.0f - static_cast<float>(c) / 21.0f);
            v->uv[1] = ny + static_cast<float>(r) / 21.0f;
        }
    }
}

static void touch_and_bulge(Vertex* grid, float t)
{
    if (t < 34.0f) {
        float frame = mirror.figure_frame;
        // Several rendered frames can fall between 78 and 79. Without the latch each would push
        // the vertex back to 60 and hold the ripple there.
        if (mirror.latch == 0 && frame >= 78.0f && frame < 79.0f) {
            height(grid, 13, 14) = 60.0f;
            mirror.latch = 1;
        }
        if (frame > 79.0f) mirror.latch = 0;
        return;
    }
    if (t >= 34.2f && t < 34.6f && mirror.bulged == 0) {
        // The rim stays flat. Noise of -1.5 to 1.8 lies on a dome of height 4, so the middle
        // reaches about 5.8; ripple_step already smooths it in the same frame.
        for (int r = 1; r < MIRROR_CELLS; ++r)
            for (int c = 1; c < MIRROR_CELLS; ++c)
                height(grid, r, c) = static_cast<float>(demo_rand() % 100) / 30.0f +
                                     4.0f * std::sin(static_cast<float>(c) / 19.0f * PI) * std::sin(static_cast<float>(r) / 19.0f * PI) - 1.5f;
        mirror.bulged = 1;
    }
}

// a, b and g are phases added to the tumbling angles, one set per corner; p and q set how fast the
// corner's texture coordinates swing.
struct ShardCorner {
    float a, b, g, p, q;
};
static const ShardCorner SHARD_CORNERS[4] = {
    {0.0f, HALF_PI, HALF_PI, 7.3f, 5.7f},
    {PI, HALF_PI, THREE_HALF_PI, 6.7f, 4.7f},
    {PI, THREE_HALF_PI, THREE_HALF_PI, 9.1f, 8.3f},
    {0.0f, THREE_HALF_PI, HALF_PI, 4.9f, 6.4f},
};

// One shard of the top row leaves the scatter and follows a fixed path towards positive z, without
// the random flicker: at T = 3 it is at z = 220.
static bool flying_shard(int i, int j) { return i == 19 && j == 10; }

static void place_shard(Vertex* corners, int i, int j, float t, float T)
{
    float& fall = mirror.velocity[MIRROR_GRID * i + j];
    float fi = static_cast<float>(i), fj = static_cast<float>(j);
    // Starts at the cell's centre, -57 to 57 in steps of 6, and drifts outwards from column 10: at
    // T = 1 column 19 has gone from 57 to 88.5.
    float xb = (6.0f * fj - 57.0f) + (fj - 10.0f) * T * 5.0f * 0.7f;
    float zb = (fi + 5.0f) * T * 0.7f;
    fall += frame_delta() * 5.0f * 0.7f;
    // The drop is the square of fall, so a shard with a negative value rises until fall reaches 0
    // and sinks afterwards; one with a positive value sinks at once.
    float yb = (6.0f * fi + 43.0f) - fall * fall;
    if (yb < 0.0f) yb = 0.0f;
    if (flying_shard(i, j)) {
        xb = 3.0f - 2.4266666f * T;
        yb = 157.0f - 5.37f * T * T;
        zb = 73.33333f * T;
    }
    float A = std::sin(fi + fj) * 4.0f * T;
    float B = std::sin(fj - fi) * t;
    float swing = std::sin(fj - fi);
    float brightness = std::sin(std::sin(fi - fj) * 15.9f * t + HALF_PI);
    if (!flying_shard(i, j)) brightness += static_cast<float>(demo_rand() % 100) / 100.0f;
    for (int k = 0; k < 4; ++k) {
        const ShardCorner& s = SHARD_CORNERS[k];
        Vertex* v = &corners[k];
        v->position = {xb + 3.0f * std::sin(A + s.a), yb + 3.0f * std::cos(A + HALF_PI) * std::cos(B + s.b),
                       zb + 3.0f * std::cos(A + s.g) * std::sin(B + s.b)};
        v->uv[0] = (std::sin(swing * s.p * t) + 1.0f) / 2.0f;
        v->uv[1] = (std::cos(swing * s.q * t) + 1.0f) / 2.0f;
        v->light[0] = v->light[1] = v->light[2] = brightness;
    }
}

// The mirror breaks into one tumbling shard per cell, written over the
// grid and the figure (gone by now); the faces are rebuilt on the first
// shattering frame, whatever frames came before it.
void shatter_mirror(Scene* scene, Mesh* mesh, float t)
{
    float T = t - 37.0f;
    if (t >= 37.0f && t < 37.5f) scene->camera->flash = 37.5f - t;
    if (t >= 39.9f) scene->camera->flash = -1.0f;
    // Grows from 441 shared grid vertices to 1600, as each of the 400 shards needs four of its
    // own. The face count stays at 800.
    mesh->vertex_count = MIRROR_SHARD_VERTICES;
    Vertex* base = scene->vertices + mesh->first_vertex;
    for (int i = 0; i < MIRROR_CELLS; ++i)
        for (int j = 0; j < MIRROR_CELLS; ++j) place_shard(base + 4 * (MIRROR_CELLS * i + j), i, j, t, T);
    if (mirror.shattered) return;
    int texture = mesh->faces[0].texture;  // the grid's faces all show the reflection
    for (int i = 0; i < MIRROR_CELLS; ++i) {
        for (int j = 0; j < MIRROR_CELLS; ++j) {
            int m = MIRROR_CELLS * i + j;
            Face* pair = &mesh->faces[2 * m];
            // Cell (1, 2) has m = 22: faces 44 and 45 over vertices 88 to 91, counted from the
            // mesh's first vertex. Both sides are drawn because a tumbling shard shows its back.
            pair[0].v[0] = 4 * m, pair[0].v[1] = 4 * m + 1, pair[0].v[2] = 4 * m + 2;
            pair[1].v[0] = 4 * m, pair[1].v[1] = 4 * m + 2, pair[1].v[2] = 4 * m + 3;
            for (int k = 0; k < 2; ++k) pair[k].texture = texture, pair[k].two_sided = 1;
            mirror.velocity[MIRROR_GRID * i + j] = static_cast<float>(demo_rand() % 100) / 5.0f - 10.0f;
        }
    }
    mirror.shattered = 1;
    // Summed afresh because the mirror has grown while the figure has shrunk to nothing.
    int total = 0;
    for (int k = 0; k < scene->mesh_count; ++k) total += scene->meshes[k].vertex_count;
    scene->vertex_count = total;
}

void mirror_surface_update(float t)
{
    Scene* scene = mirror.scene;
    if (!scene) return;
    mirror.camera->locks = 0;
    Mesh* mesh = &scene->meshes[find_mesh(scene, MIRROR_MESH)];
    if (t >= 37.0f) {
        shatter_mirror(scene, mesh, t);
        return;
    }
    Vertex* grid = scene->vertices + mesh->first_vertex;
    // The order matters: new heights first, then the ripple over them, then normals from the
    // result, then texture coordinates from the normals.
    touch_and_bulge(grid, t);
    ripple_step(grid, mirror.velocity);
    compute_normals(mesh, scene->vertices);
    mirror_texture_coordinates(grid);
}
