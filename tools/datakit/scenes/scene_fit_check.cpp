/*
 * Measures an authored scene in the records the demo would make of it and holds the counts against
 * a part's room. authored_counts does the counting, scene_fit_problem words the first excess as a
 * message, and refuse_scene_if ends the program on such a message, so the two chain directly.
 */
#include "datakit/scenes/scene_fit_check.h"

#include <cstdio>
#include <cstdlib>
#include <set>

template <typename Keys>
static void add_frames(std::set<int>* frames, const Keys& keys)
{
    for (const auto& key : keys) frames->insert(key.frame);
}

SceneCounts authored_counts(const Scene3ds& scene)
{
    SceneCounts counts = {};
    counts.mesh_count = static_cast<int>(scene.meshes.size());
    for (const Mesh3ds& mesh : scene.meshes) {
        counts.vertex_count += static_cast<int>(mesh.vertices.size());
        counts.face_count += static_cast<int>(mesh.faces.size());
    }
    counts.light_count = static_cast<int>(scene.lights.size());
    for (const ObjectNode3ds& node : scene.nodes) {
        // A fresh set for each node: position keys at frames 0 and 10 with rotation keys at 0 and
        // 20 add three, and the same frame in another node counts again.
        std::set<int> frames;
        add_frames(&frames, node.positions);
        add_frames(&frames, node.rotations);
        add_frames(&frames, node.scales);
        counts.key_count += static_cast<int>(frames.size());
    }
    // Shared by all cameras, unlike the sets above, so a frame keyed on two of them counts once.
    std::set<int> camera_frames;
    for (const CameraNode3ds& node : scene.camera_nodes) {
        add_frames(&camera_frames, node.positions);
        add_frames(&camera_frames, node.targets);
        add_frames(&camera_frames, node.fovs);
        add_frames(&camera_frames, node.rolls);
    }
    counts.camera_key_count = static_cast<int>(camera_frames.size());
    // Not taken from the scene, and scene_fit_problem does not compare it.
    counts.path_key_count = -1;
    return counts;
}

std::string scene_fit_problem(const Scene3ds& scene, const std::string& file_name, const SceneCapacity& room)
{
    const SceneCounts need = authored_counts(scene);
    const struct {
        const char* what;
        int count;
        int capacity;
    } checks[] = {
        {"meshes", need.mesh_count, room.meshes},     {"faces", need.face_count, room.faces},
        {"vertices", need.vertex_count, room.vertices}, {"lights", need.light_count, room.lights},
        {"camera keys", need.camera_key_count, room.camera_keys}, {"object keys", need.key_count, room.keys},
    };
    // A count equal to its capacity still fits; with several excesses the table's order decides
    // which is reported.
    for (const auto& check : checks)
        if (check.count > check.capacity)
            return file_name + " needs " + std::to_string(check.count) + " " + check.what + "; its part holds " +
                   std::to_string(check.capacity);
    return "";
}

int authored_mesh(const Scene3ds& scene, const std::string& name)
{
    for (size_t i = 0; i < scene.meshes.size(); ++i)
        if (scene.meshes[i].name == name) return static_cast<int>(i);
    return -1;
}

void refuse_scene_if(const std::string& problem)
{
    // The empty string means success, so only then does the caller carry on.
    if (problem.empty()) return;
    std::fprintf(stderr, "karvel-data: %s\n", problem.c_str());
    std::exit(1);
}
