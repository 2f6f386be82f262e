/*
 * Builds a scene in code from ten textured quads and a backdrop, then drives the quads and the
 * fade by time alone. spider_init allocates the records, builds both meshes in shared vertex and
 * face arrays, links them into the Scene and registers them for restarting; it must run before
 * spider_update. Each update computes the quad corners afresh from t, not from the previous frame,
 * so frame length does not affect the motion.
 */
#include "parts/spider.h"
#include "parts/part_log.h"
#include "parts/part_records.h"
#include "parts/part_memory.h"

#include "scene/scene.h"
#include "shell/log.h"
#include "textures/texture.h"
#include "shell/pi.h"

#include <cmath>
#include <cstdio>
#include <cstring>

struct SpiderPart {
    Scene* scene;
    Camera* camera;
    Vertex* vertices;
    Face* faces;
    Mesh* meshes;
    Light* lights;
};

static SpiderPart spider;

static void set_face(Face* face, int a, int b, int c, int texture)
{
    face->v[0] = a, face->v[1] = b, face->v[2] = c;
    face->texture = texture;
    face->lit = 0;
}

// Mesh 0: one quad per spider; the update moves the corners.
static void build_spiders()
{
    Mesh* mesh = &spider.meshes[0];
    mesh->faces = spider.faces;
    mesh->first_vertex = 0;
    mesh->vertex_count = 4 * SPIDER_COUNT;
    mesh->face_count = 2 * SPIDER_COUNT;
    mesh->lit = 0;
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const int texture = find_texture("spider7.bmp", true);
    for (int i = 0; i < SPIDER_COUNT; ++i) {
        for (int c = 0; c < 4; ++c) {
            spider.vertices[4 * i + c].uv[0] = uv[c][0];
            spider.vertices[4 * i + c].uv[1] = uv[c][1];
        }
        for (int f = 0; f < 2; ++f) {
            Face* face = &spider.faces[2 * i + f];
            // Both triangles share the diagonal from corner 0 to corner 2 and run the same way
            // round: for spider 3 they are 12, 14, 13 and 12, 15, 14.
            if (f == 0) set_face(face, 4 * i, 4 * i + 2, 4 * i + 1, texture);
            else set_face(face, 4 * i, 4 * i + 3, 4 * i + 2, texture);
            face->flags = 0x01;
            face->alpha = 0.4f;
        }
    }
    spider_place_quads(spider.vertices, 0.0f);
}

// Mesh 1: the backdrop filling the view behind the spiders.
static void build_backdrop()
{
    Mesh* mesh = &spider.meshes[1];
    // The backdrop takes the slots after the spiders' 40 vertices and 20 faces.
    mesh->first_vertex = 4 * SPIDER_COUNT;
    mesh->vertex_count = 4;
    mesh->faces = spider.faces + 2 * SPIDER_COUNT;
    mesh->face_count = 2;
    mesh->lit = 0;
    const float corners[4][5] = {{-0.75f, -0.5f, 0.5f, 1, 0},
                                 {0.75f, -0.5f, 0.5f, 0, 0},
                                 {0.75f, 0.5f, 0.5f, 0, 1},
                                 {-0.75f, 0.5f, 0.5f, 1, 1}};
    for (int c = 0; c < 4; ++c) {
        Vertex* v = &spider.vertices[mesh->first_vertex + c];
        v->position = {corners[c][0], corners[c][1], corners[c][2]};
        v->uv[0] = corners[c][3];
        v->uv[1] = corners[c][4];
    }
    const int texture = find_texture("lightbgd.bmp", true);
    // Face indices count from the mesh's first vertex, so 0 to 3 mean vertices 40 to 43 here.
    set_face(&mesh->faces[0], 0, 1, 2, texture);
    set_face(&mesh->faces[1], 0, 2, 3, texture);
    for (int f = 0; f < 2; ++f) {
        mesh->faces[f].flags = 0;
        mesh->faces[f].two_sided = 1;
        mesh->faces[f].alpha = 1.0f;
    }
}

static void log_counts()
{
    const int values[6] = {SPIDER_MESHES, SPIDER_VERTICES, SPIDER_FACES, 0, 0, 0};
    log_part_counts("spider", values);
}

void spider_init()
{
    spider = SpiderPart{};
    spider.scene = new_part_records<Scene>(1, init_scene);
    spider.camera = new_part_records<Camera>(1, init_camera);
    spider.vertices = new_part_records<Vertex>(SPIDER_VERTICES, init_vertex);
    spider.faces = new_part_records<Face>(SPIDER_FACES, init_face);
    spider.meshes = new_part_records<Mesh>(SPIDER_MESHES, init_mesh);
    spider.lights = new_part_records<Light>(1, init_light);
    build_spiders();
    build_backdrop();
    spider.camera->zmax = 3.0f;
    spider.camera->direction = {0.0f, 0.0f, 1.0f};
    Scene* scene = spider.scene;
    scene->meshes = spider.meshes;
    scene->lights = spider.lights;
    scene->vertices = spider.vertices;
    scene->camera = spider.camera;
    scene->mesh_count = SPIDER_MESHES;
    scene->light_count = 0;
    scene->vertex_count = SPIDER_VERTICES;
    scene->face_flags = 0;
    scene->background_texture = -1;
    scene->trail = 1.0f;
    // The quads and the backdrop all lie at one depth: draw them in order.
    scene->depth_always = true;
    scene->camera_key_count = 0;
    log_counts();
    // SpiderPart is not a PartScene, so keep_part does not fit and each array is registered by
    // hand at its full size. A new array that changes during play needs its own line here.
    keep_part_memory(&spider, sizeof spider);
    keep_part_memory(spider.scene, sizeof *spider.scene);
    keep_part_memory(spider.camera, sizeof *spider.camera);
    keep_part_memory(spider.vertices, sizeof *spider.vertices * SPIDER_VERTICES);
    keep_part_memory(spider.faces, sizeof *spider.faces * SPIDER_FACES);
    keep_part_memory(spider.meshes, sizeof *spider.meshes * SPIDER_MESHES);
    keep_part_memory(spider.lights, sizeof *spider.lights);
}

Scene* spider_scene() { return spider.scene; }

void spider_place_quads(Vertex* vertices, float t)
{
    static const double phase[4] = {0.0, 0.734346, 1.3423698, 1.92385};
    static const double turn[4] = {0.0, PI_DOUBLE / 2.0, PI_DOUBLE, 1.5 * PI_DOUBLE};
    const double T = t;
    for (int i = 0; i < SPIDER_COUNT; ++i) {
        // k sets the pace and direction of each spider's path, a circle of radius 0.25 around
        // (0.3, 0.1). Spider 0 has k = 0 and its centre stays at (0.3, 0.35); spider 1 (k about
        // 0.84) and spider 4 (about -0.76) circle in opposite directions.
        const double k = std::sin(static_cast<double>(i));
        const double a = 2.0 * std::sin(k * T / 2.0);
        const double cx = std::sin(k * T / 1.5) / 4.0 + 0.3;
        const double cy = std::cos(k * T / 1.5) / 4.0 + 0.1;
        // The wobble runs at 10/15 of T for spider 0 and up to 19/15 for spider 9.
        const double s = ((i + 10) / 15.0) * T;
        for (int c = 0; c < 4; ++c) {
            // Corners lie one unit from the centre, nominally a quarter turn apart. The wobble of
            // up to a third of a radian has its own phase per corner, so the quad bends out of
            // square. For corner 1 of spider 0 at T = 0, beta is 0.223 + 0 + 1.571 = 1.794.
            const double beta = std::sin(s + phase[c]) / 3.0 + a + turn[c];
            vertices[4 * i + c].position = {static_cast<float>(std::sin(beta) + cx),
                                            static_cast<float>(std::cos(beta) + cy), 0.5f};
        }
    }
}

float spider_flash(float t)
{
    // The ramps meet zero without a jump: 0.75 at 0.25 s, nothing from 1 s to 14 s, 0.5 at 14.5 s.
    if (t < 1.0f) return 1.0f - t;
    if (t > 14.0f) return t - 14.0f;
    return 0.0f;
}

void spider_update(float t)
{
    spider_place_quads(spider.vertices, t);
    spider.camera->flash = spider_flash(t);
}
