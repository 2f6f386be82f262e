// Loads a scene file through the demo's own reader, without OpenGL (maps
// are listed by name, not loaded), and prints what it holds.
#include "datakit/scene3ds/inspect_command.h"

#include "archive/archive.h"
#include "datakit/data_file.h"
#include "datakit/files.h"
#include "datakit/mdl/mdl_inspect.h"
#include "datakit/scene3ds/scene_file_check.h"
#include "datakit/scene3ds/scene_storage.h"
#include "datakit/usage.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

static void print_meshes(const Scene& scene)
{
    std::printf("meshes: %d\n", scene.mesh_count);
    for (int i = 0; i < scene.mesh_count; ++i) {
        const Mesh& mesh = scene.meshes[i];
        std::printf("  %-24s %6d vertices %6d faces", mesh.name, mesh.vertex_count, mesh.face_count);
        // A negative count marks a mesh without animation; a count of zero still prints as keys.
        if (mesh.key_count >= 0) std::printf("  %d keys\n", mesh.key_count);
        else std::printf("  static\n");
    }
}

// Materials come from globals, not from the Scene, so this shows what the latest load left there
// and has to run after it.
static void print_materials()
{
    std::printf("materials: %d\n", scene_material_count);
    for (int i = 0; i < scene_material_count; ++i) {
        const Material& m = scene_materials[i];
        // An empty map name prints as a dash, so the line keeps a word in that place.
        std::printf("  %-24s diffuse %.3f %.3f %.3f  opacity %d  reflection %d  map %s\n", m.name, m.diffuse[0],
                    m.diffuse[1], m.diffuse[2], m.opacity, m.reflection, m.map_name[0] ? m.map_name : "-");
    }
}

static void print_lights(const Scene& scene)
{
    std::printf("lights: %d\n", scene.light_count);
    for (int i = 0; i < scene.light_count; ++i) {
        const Light& l = scene.lights[i];
        std::printf("  at %g %g %g  colour %.3f %.3f %.3f\n", l.position.x, l.position.y, l.position.z, l.color[0],
                    l.color[1], l.color[2]);
    }
}

static void print_camera(const Scene& scene)
{
    const Camera& c = *scene.camera;
    std::printf("camera: at %g %g %g  direction %g %g %g  fov %g\n", c.position.x, c.position.y, c.position.z,
                c.direction.x, c.direction.y, c.direction.z, c.fov);
    std::printf("camera keys: %d\n", scene.camera_key_count);
    for (int i = 0; i < scene.camera_key_count; ++i) {
        const CameraKey& k = scene.camera_keys[i];
        std::printf("  frame %g  at %g %g %g  target %g %g %g  fov %g  roll %g\n", k.frame, k.position.x,
                    k.position.y, k.position.z, k.target.x, k.target.y, k.target.z, k.fov, k.roll);
    }
}

// SECONDS: a finite number above 0.
static bool read_seconds(const char* word, float* seconds)
{
    char* end = nullptr;
    *seconds = std::strtof(word, &end);
    // Refuses a word with no number at its start, trailing characters as in "2x", and "inf" or
    // "nan". "1e99" is too large for a float, becomes infinity and is refused too.
    return end != word && *end == '\0' && std::isfinite(*seconds) && *seconds > 0.0f;
}

// Prints to stderr, apart from the listing on stdout, and returns the exit status so that callers
// can write return refuse(...).
static int refuse(const char* name, const std::string& why)
{
    std::fprintf(stderr, "karvel-data: %s: %s\n", printable_name(name).c_str(), why.c_str());
    return 1;
}

// Reads the raw bytes first, decides from them and the name which kind of file it is, and only
// then loads a scene. Each failure returns before anything is listed.
int command_inspect(int count, char** arguments)
{
    float seconds = 1.0f;
    // The count is tested first, so arguments[1] is read only when it is there. Without it seconds
    // stays 1.
    if (count < 1 || count > 2 || (count == 2 && !read_seconds(arguments[1], &seconds)))
        return datakit_usage_error("inspect FILE [SECONDS], SECONDS a number above 0");
    const char* name = arguments[0];
    data_mount("Data");
    std::vector<unsigned char> bytes;
    if (!read_data_file(name, &bytes)) return refuse(name, "Couldn't open it: it is neither here nor in Data");
    // These files branch off before the 3DS check; SECONDS is accepted for them but not passed on.
    if (has_mdl_magic(bytes) || is_mdl_name(name)) return inspect_mdl(name, bytes);
    // An empty reason means the bytes passed the check.
    const std::string why = why_not_3ds(bytes);
    if (!why.empty()) return refuse(name, why);
    SceneStorage storage;
    // The loader is given the name, not the bytes read above; those serve for the checks and, by
    // their number, for the capacity of the storage.
    load_into_storage(&storage, name, seconds, capacity_for_file_size(static_cast<long>(bytes.size())), false);
    const SceneCounts* counts = &storage.counts;
    const Scene& scene = storage.scene;
    std::printf("%s: %d meshes, %d faces, %d vertices, %d lights, %d object keys, %d camera keys\n", name,
                counts->mesh_count, counts->face_count, counts->vertex_count, counts->light_count,
                counts->key_count, counts->camera_key_count);
    print_meshes(scene);
    print_materials();
    print_lights(scene);
    print_camera(scene);
    // lround removes the rounding error of the product: 33.333 fps for 3 seconds is 99.999 and
    // prints as 100.
    std::printf("frames: 0 to %ld\n", std::lround(scene.fps * seconds));
    // With the default of 1 second the fps equals the last frame just printed, so it is shown only
    // when SECONDS was given.
    if (count == 2) std::printf("fps: %g for %g seconds\n", scene.fps, seconds);
    return 0;
}
