// load_scene: opens the file, walks its chunks into the caller's records,
// sorts the keys, moves every mesh into its local frame and applies the
// keys of meshes that have only one.
#include "scene/scene_loader.h"

#include "animation/spline.h"
#include "archive/archive.h"
#include "scene/node_records.h"
#include "shell/loading_screen.h"
#include "shell/log.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

SceneLoader scene_loader;

void check_room(int used, int capacity, const char* what)
{
    // used counts the records already filled, so it is also the index of the next one. With a
    // capacity of 3, used = 2 passes and used = 3 stops, which is why the check belongs before the
    // write.
    if (used >= capacity)
        fatal_errorf("%s holds more %s than the %d allocated", scene_loader.file_name, what, capacity);
}

static void show_loading_line(const char* file_name)
{
    char line[160];
    std::snprintf(line, sizeof line, "       %s", file_name);
    // tolower is undefined for negative values, which a plain char above 127 may be; hence the
    // cast to unsigned char.
    for (char* c = line; *c; ++c) *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    loading_text(line, true);
}

// An array the caller did not give holds nothing.
static int room_of(const void* array, int capacity) { return array ? capacity : 0; }

static void reset_loader(const char* file_name, int handle, const SceneCapacity& capacity)
{
    // Clears everything left by the previous load, so it must come before any field is set. The
    // two record indices then need -1, because a zero would read as record 0 being open and
    // begin_node would refuse every node.
    std::memset(&scene_loader, 0, sizeof scene_loader);
    scene_loader.file_name = file_name;
    scene_loader.handle = handle;
    scene_loader.capacity = capacity;
    scene_loader.node_record = -1;
    scene_loader.camera_record = -1;
    node_records.clear();
    // The materials are reset at the start of a load and not at its end, so those of the last
    // scene stay readable until the next one.
    for (Material& material : scene_materials) init_material(&material);
    scene_material_count = 0;
}

static void keep_arrays(Scene* scene, Mesh* meshes, Face* faces, Vertex* vertices, Light* lights,
                        Camera* camera, CameraKey* camera_keys, ObjectKey* keys, PathKey* path_keys)
{
    SceneLoader& s = scene_loader;
    s.scene = scene;
    s.meshes = meshes;
    s.faces = faces;
    s.vertices = vertices;
    s.lights = lights;
    s.camera = camera;
    s.camera_keys = camera_keys;
    s.keys = keys;
    s.path_keys = path_keys;
    SceneCapacity& room = s.capacity;
    // A null array gets capacity 0, so check_room stops at its first record (0 >= 0) before
    // anything is written through the null pointer. This lowers the capacities reset_loader stored
    // and so has to run after it.
    room.meshes = room_of(meshes, room.meshes);
    room.faces = room_of(faces, room.faces);
    room.vertices = room_of(vertices, room.vertices);
    room.lights = room_of(lights, room.lights);
    room.camera_keys = room_of(camera_keys, room.camera_keys);
    room.keys = room_of(keys, room.keys);
    room.path_keys = room_of(path_keys, room.path_keys);
}

static void walk_file()
{
    int handle = scene_loader.handle;
    // The size is the position after seeking to the end; the second seek returns to the start for
    // the walk. A negative position counts as an empty file.
    data_seek(handle, 0, 2);
    long size = data_tell(handle);
    data_seek(handle, 0, 0);
    scene_loader.file_size = size > 0 ? size : 0;
    walk_chunks(scene_loader.file_size);
}

// Copies the loader's results once the walk has settled the counts. It must precede place_meshes,
// which poses meshes through scene->vertices.
static void fill_scene(Scene* scene)
{
    const SceneLoader& s = scene_loader;
    scene->meshes = s.meshes;
    scene->vertices = s.vertices;
    scene->lights = s.lights;
    scene->camera_keys = s.camera_keys;
    scene->keys = s.keys;
    scene->camera = s.camera;
    scene->vertex_count = s.vertex_count;
    scene->mesh_count = s.mesh_count;
    scene->light_count = s.light_count;
    scene->light_list = nullptr;
}

// Identity matrices and a zero origin: a point run through this frame comes out unchanged.
static const LocalFrame NO_FRAME = {
    {1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}, true, false, {0, 0, 0}};

// Where the local point p lies in the file's space: origin + p.x x axis +
// p.y y axis + p.z z axis.
static vec3 file_point(const LocalFrame& frame, vec3 p)
{
    // Each axis takes three consecutive floats, x axis first, so p = (0, 2, 0) adds twice a[3],
    // a[4], a[5] to the origin.
    const float* a = frame.axes;
    return {frame.origin.x + p.x * a[0] + p.y * a[3] + p.z * a[6],
            frame.origin.y + p.x * a[1] + p.y * a[4] + p.z * a[7],
            frame.origin.z + p.x * a[2] + p.y * a[5] + p.z * a[8]};
}

// Without a usable matrix the frame is the file's own. A mesh that a node
// without keys holds stands at its local coordinates less the pivot: its
// frame starts at the pivot point.
static void to_local_frame(const Mesh* mesh, const LocalFrame& frame)
{
    const LocalFrame& f = frame.present ? frame : NO_FRAME;
    // held and its pivot come from the mesh's own frame even when NO_FRAME replaces the matrix.
    // Without a matrix and with a held pivot of (5, 0, 0), o is (5, 0, 0) and a vertex at (7, 1,
    // 0) becomes (2, 1, 0).
    const vec3 o = frame.held ? file_point(f, frame.held_pivot) : f.origin;
    const float* r = f.to_local;
    for (int i = 0; i < mesh->vertex_count; ++i) {
        vec3& p = scene_loader.vertices[mesh->first_vertex + i].position;
        float x = p.x - o.x, y = p.y - o.y, z = p.z - o.z;
        p = {r[0] * x + r[1] * y + r[2] * z, r[3] * x + r[4] * y + r[5] * z, r[6] * x + r[7] * y + r[8] * z};
    }
}

// A mesh with a single key is posed once, here, and is static from then on.
static void place_meshes(Scene* scene)
{
    for (int i = 0; i < scene_loader.mesh_count; ++i) {
        Mesh* mesh = &scene_loader.meshes[i];
        LocalFrame& frame = scene_loader.frames[i];
        // Keys win over holding: a mesh that has any keeps its matrix origin, and the keys place
        // it. This reads first_key, so the object keys must be settled by now.
        frame.held = frame.held && mesh->first_key < 0;
        // The vertices have to be in the local frame before animate_mesh poses them below, since
        // the key's pose is meant for local coordinates.
        if (frame.present || frame.held) to_local_frame(mesh, frame);
        if (mesh->key_count != 1) continue;
        animate_mesh(scene, mesh, scene->vertices, 0.0f, 20.0f);
        // -1 marks the mesh as not key-animated, so the pose now in its vertices is not applied a
        // second time.
        mesh->key_count = -1;
    }
}

static std::unique_ptr<SceneCounts> counts_of(const Scene* scene)
{
    const SceneLoader& s = scene_loader;
    // The values are positional and must follow the field order of SceneCounts. The camera key
    // count comes from the scene, the others from the loader.
    return std::make_unique<SceneCounts>(SceneCounts{s.mesh_count,   s.face_count, s.vertex_count,
                           s.light_count,  scene->camera_key_count, s.key_count,
                           s.path_keys ? s.path_slot_count : -1});
}

static std::unique_ptr<SceneCounts> load_scene_handle(int handle, const char* file_name, Scene* scene, Mesh* meshes,
                                      Face* faces, Vertex* vertices, Light* lights, Camera* camera,
                                      CameraKey* camera_keys, ObjectKey* keys, PathKey* path_keys, float length,
                                      const SceneCapacity& capacity)
{
    // Written as a negated comparison so that NaN fails too; isfinite then rules out infinity. The
    // frame rate is the last frame divided by this length.
    if (!(length > 0.0f) || !std::isfinite(length))
        fatal_errorf("%s: the animation length must be above 0 seconds, not %g", file_name, length);
    show_loading_line(file_name);
    // The name set before is kept and put back at the end, so a load started while another file is
    // being read leaves that file's name in place.
    const char* outer_file = set_file_being_read(file_name);
    // The order matters: reset_loader wipes the whole loader, so the arrays and the length can
    // only be stored after it. Likewise init_scene clears the scene, so the file name and
    // everything the walk writes come later.
    reset_loader(file_name, handle, capacity);
    keep_arrays(scene, meshes, faces, vertices, lights, camera, camera_keys, keys, path_keys);
    scene_loader.length = length;
    init_scene(scene);
    copy_name(scene->file_name, sizeof scene->file_name, file_name);
    walk_file();
    // The walk only gathers keys in file order; they are placed and sorted here, before
    // place_meshes looks at each mesh's keys.
    place_object_keys();
    sort_camera_keys();
    if (path_keys) sort_path_keys();
    fill_scene(scene);
    place_meshes(scene);
    std::unique_ptr<SceneCounts> counts = counts_of(scene);
    // The handle is closed here for both entry points, so neither may close it again.
    data_close(handle);
    set_file_being_read(outer_file);
    return counts;
}

std::unique_ptr<SceneCounts> load_scene(const char* file_name, Scene* scene, Mesh* meshes, Face* faces, Vertex* vertices,
                        Light* lights, Camera* camera, CameraKey* camera_keys, ObjectKey* keys,
                        PathKey* path_keys, float length, const SceneCapacity& capacity)
{
    int handle = data_open(file_name, "rb");
    // Checked before the shared path, which uses the handle without testing it.
    if (handle < 0) fatal_errorf("Couldn't open %s!\n", file_name);
    return load_scene_handle(handle, file_name, scene, meshes, faces, vertices, lights, camera, camera_keys, keys,
                             path_keys, length, capacity);
}

std::unique_ptr<SceneCounts> load_scene_bytes(const void* bytes, size_t size, const char* file_name, Scene* scene, Mesh* meshes,
                              Face* faces, Vertex* vertices, Light* lights, Camera* camera, CameraKey* camera_keys,
                              ObjectKey* keys, PathKey* path_keys, float length, const SceneCapacity& capacity)
{
    int handle = data_open_bytes(bytes, size, file_name);
    return load_scene_handle(handle, file_name, scene, meshes, faces, vertices, lights, camera, camera_keys, keys,
                             path_keys, length, capacity);
}
