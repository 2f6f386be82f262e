/*
 * Builds the gang scene once: it loads the scene file, checks that the additions fit, prepares
 * meshes and lights, then appends the warp tube and the figure. Their mesh indices are kept in
 * gang.warp and gang.figure, through which gang_update finds them on each frame. The light array
 * is divided by index into light 0, four unused for light or glow, the embers, the hand's light
 * and the warp's particles. All of it lives in the shared gang object, so gang_init has to come
 * before gang_update.
 */
#include "parts/gang.h"
#include "parts/gang_state.h"
#include "parts/part_log.h"
#include "parts/part_memory.h"
#include "parts/warp_tube.h"

#include "animation/mesh_ops.h"
#include "models/model.h"
#include "scene/scene_loader.h"
#include "shell/frame.h"
#include "shell/log.h"
#include "shell/random.h"
#include "textures/texture.h"
#include "shell/pi.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

static const char* const SCENE_FILE = "warppass.3ds";

GangPart gang;

// The file, the warp and the figure share fixed arrays; the figure's hand
// vertex carries the embers.
static void check_capacity()
{
    // The hand is an index, so 510 needs at least 511 vertices. With fewer, near_hand would read a
    // position that is not the figure's.
    const ModelFileHeader& header = part_model(SCENE_FILE, FIGURE).header;
    if (header.num_verts <= GANG_HAND_VERTEX)
        fatal_errorf("%s: %s has %d vertices, the hand is vertex %d", SCENE_FILE, FIGURE, header.num_verts,
                     GANG_HAND_VERTEX);
    // Two meshes are added, the tube and the figure. The figure's share comes from its model
    // header, so another model file changes the room needed.
    const SceneCounts added = {2, GANG_WARP_FACES + header.num_tris, GANG_WARP_VERTICES + header.num_verts,
                               0, 0, 0, 0};
    check_part_room(&gang, added, "the warp and the figure");
}

// The wall piece's loose corners are its vertices 1 and 2; a smaller mesh
// would have the swing write into the next one.
static void check_loose_wall()
{
    const int corners = mesh_named(LOOSE_WALL)->vertex_count;
    if (corners < 3)
        fatal_errorf("%s: %s has %d vertices, its loose corners are vertices 1 and 2", SCENE_FILE, LOOSE_WALL,
                     corners);
}

static void prepare_meshes()
{
    shade_part_meshes(&gang, 0.1f, 0);
    for (const char* name : {"WarpPill1", "WarpPill2"}) {
        Mesh* pillar = mesh_named(name);
        for (int f = 0; f < pillar->face_count; ++f) pillar->faces[f].lit = 1;
    }
    Mesh* cutter = mesh_named("Cutter");
    int cutter_texture = find_texture("cutter.bmp", true);
    for (int f = 0; f < cutter->face_count; ++f) {
        cutter->faces[f].two_sided = 1;
        cutter->faces[f].alpha = 1.0f;
        cutter->faces[f].texture = cutter_texture;
    }
    Mesh* web = mesh_named("web");
    web->lit = 0;
    for (int f = 0; f < web->face_count; ++f) web->faces[f].alpha = 0.4f;
    for (const char* name : {"Wand01", "Wand02", "Wand03", "Wand04", "Wand05", "Wand06", "Wand07"})
        mesh_named(name)->ambient = 0.8f;
}

static void set_up_lights()
{
    Light* lights = gang.lights;
    lights[0].lights_meshes = 1;
    lights[0].glow_size = 0.0f;
    lights[0].intensity = 0.4f;
    lights[0].range_full = 200.0f;
    lights[0].range_end = 300.0f;
    for (int i = 1; i < GANG_FIRST_EMBER; ++i) {
        lights[i].glow_size = 0.0f;
        lights[i].lights_meshes = 0;
    }
    // Embers are lights 5 to 43; light 44 is the hand's own and is set up after the loop.
    for (int i = GANG_FIRST_EMBER; i < GANG_HAND_LIGHT; ++i) {
        Light* ember = &lights[i];
        ember->glow_size = 1.0f;
        ember->intensity = 0.0f;
        ember->flare_strength = 1.0f;
        ember->lights_meshes = 0;
        ember->flare_texture = 0;
        ember->color[0] = 1.0f;
        // Green is also the ember's remaining life, which move_embers lowers by 1.5 a second.
        // Random starts keep the embers from being reborn together: a draw of 60 gives 0.6 and
        // lasts 0.4 s.
        ember->color[1] = static_cast<float>(demo_rand() % 100) / 100.0f;
        ember->color[2] = 0.0f;
    }
    Light* hand = &lights[GANG_HAND_LIGHT];
    hand->color[0] = 1.0f, hand->color[1] = 0.6f, hand->color[2] = 0.2f;
    hand->lights_meshes = 1;
    hand->glow_size = 0.0f;
    hand->range_full = 80.0f;
    hand->range_end = 200.0f;
}

// The tube runs along z through (WARP_X, WARP_Y), from its mouth back.
static vec3 warp_column_end(int k, int end)
{
    // Both ends of column k get the same x and y, so the tube's sides run parallel to z.
    float x = ring_sine(k) * WARP_RADIUS + WARP_X, y = ring_cosine(k) * WARP_RADIUS + WARP_Y;
    return {x, y, end ? WARP_BACK : WARP_FRONT};
}

static void append_figure()
{
    // Taken before the figure is counted, when the mesh count is still the index the figure will
    // get.
    gang.figure = gang.counts.mesh_count;
    Mesh* figure = next_part_mesh(&gang, FIGURE);
    figure->lit = 1;
    // Holds the single frame 115, with the same turn and depth as the arrival pose in
    // gang_figure_pose. The figure keeps this pose until t passes 7, since no update moves it
    // before then.
    place_model_frame(FIGURE, figure, gang.vertices, 0.0f, 115, 115, 20.0f, true, true);
    rotate_mesh(figure, gang.vertices, 0.0f, 1.0f, 0.0f, PI);
    translate_mesh(figure, gang.vertices, 0.0f, 0.0f, ARRIVAL_DEPTH);
    count_part_mesh(&gang, figure);
}

static void set_up_warp_particles()
{
    for (int i = GANG_FIRST_PARTICLE; i < GANG_LIGHTS; ++i) {
        Light* p = &gang.lights[i];
        p->color[0] = 1.0f;
        p->color[1] = static_cast<float>(demo_rand() % 50) / 100.0f;
        p->color[2] = static_cast<float>(demo_rand() % 50) / 100.0f;
        p->lights_meshes = 0;
        p->glow_size = 0.0f;
        // The strength doubles as the particle's place in its cycle: it grows by 2 a second and
        // starts over above 2. A random start spreads the rebirths over the second a cycle takes;
        // a draw of 50 gives 1.0, half way through.
        p->flare_strength = static_cast<float>(demo_rand() % 100) / 50.0f;
        p->intensity = 0.0f;
        p->flare_texture = 3;
        float x = static_cast<float>(demo_rand() % 160) / 2.0f - 30.0f;
        float y = static_cast<float>(demo_rand() % 180) / 2.0f;
        // Particles stay in the plane of the tube's mouth, as gang_move_warp_particles changes
        // only x and y.
        p->position = {x, y, WARP_FRONT};
    }
}

static void log_counts()
{
    // The warp is counted again on purpose: these lines have always shown
    // the file and the figure plus the tube.
    const SceneCounts* c = &gang.counts;
    const int values[6] = {c->mesh_count + 1, c->vertex_count + 32, c->face_count + 32,
                           GANG_LIGHTS, c->key_count, c->camera_key_count};
    log_part_counts("gang", values);
}

void gang_init()
{
    gang = GangPart{};
    load_part_scene(&gang, SCENE_FILE,
                    {GANG_MESHES, GANG_FACES, GANG_VERTICES, GANG_LIGHTS, GANG_CAMERA_KEYS, GANG_OBJECT_KEYS, 0},
                    10.0f);
    Scene* scene = gang.scene;
    // The checks need the loaded file and have to precede the appending, which writes behind the
    // file's own meshes.
    check_capacity();
    check_loose_wall();
    prepare_meshes();
    set_up_lights();
    gang.warp = append_warp_tube(&gang, warp_column_end);
    append_figure();
    // Copied only now that both appended meshes are counted; taken earlier, the scene's counts
    // would leave out the tube and the figure.
    scene->vertex_count = gang.counts.vertex_count;
    scene->mesh_count = gang.counts.mesh_count;
    set_up_warp_particles();
    scene->light_count = GANG_LIGHTS;
    scene->face_flags = 8;
    scene->fog_density = 2.5f;
    scene->fog_color[0] = 0.4f, scene->fog_color[1] = 0.1f, scene->fog_color[2] = 0.1f;
    scene->trail = 1.0f;
    gang.camera->zmax = 800.0f;
    build_light_list(scene);
    log_counts();
    keep_part(&gang);
}

Scene* gang_scene() { return gang.scene; }
