// What write_3ds cannot store, or the demo's reader would refuse or cut.
#include "datakit/scene3ds/scene3ds.h"

#include "scene/scene_loader.h"
#include "textures/texture.h"

#include <set>
#include <strings.h>

// 65535 is the largest value of a 16-bit field and bounds frames as well as counts. MAX_MESH_NAME
// bounds material names too.
enum { MAX_FILE_COUNT = 65535, MAX_MESH_NAME = 63 };

// Returns false so that a check can report and leave in one statement. The error pointer must not
// be null.
static bool fail(std::string* error, const std::string& text)
{
    *error = text;
    return false;
}

// Ignores case, so a face naming "stone" finds the material "Stone"; has_mesh, in contrast,
// compares names exactly.
static bool has_material(const Scene3ds& scene, const std::string& name)
{
    for (const Material3ds& material : scene.materials)
        if (strcasecmp(material.name.c_str(), name.c_str()) == 0) return true;
    return false;
}

// check_mesh calls this last, when the vertex count is known to be at most 65535, so the cast to
// int keeps its value. With 4 vertices the indices 0 to 3 pass, while 4 and -1 are refused.
static bool check_faces(const Scene3ds& scene, const Mesh3ds& mesh, std::string* error)
{
    int vertex_count = static_cast<int>(mesh.vertices.size());
    for (const Triangle& face : mesh.faces)
        for (int index : {face.a, face.b, face.c})
            if (index < 0 || index >= vertex_count)
                return fail(error, "mesh " + mesh.name + ": a face uses vertex " + std::to_string(index));
    for (const std::string& name : mesh.face_materials)
        if (!name.empty() && !has_material(scene, name))
            return fail(error, "mesh " + mesh.name + ": no material " + name);
    return true;
}

static bool check_mesh(const Scene3ds& scene, const Mesh3ds& mesh, std::string* error)
{
    if (mesh.name.empty() || mesh.name.size() > MAX_MESH_NAME)
        return fail(error, "mesh name \"" + mesh.name + "\" must have 1 to 63 characters");
    if (mesh.vertices.size() > MAX_FILE_COUNT || mesh.faces.size() > MAX_FILE_COUNT)
        return fail(error, "mesh " + mesh.name + ": more than 65535 vertices or faces");
    // An empty list means that the mesh has no texture coordinates, which is allowed; a partly
    // filled one is not.
    if (!mesh.uvs.empty() && mesh.uvs.size() != mesh.vertices.size())
        return fail(error, "mesh " + mesh.name + ": uvs must be one pair per vertex");
    if (!mesh.face_materials.empty() && mesh.face_materials.size() != mesh.faces.size())
        return fail(error, "mesh " + mesh.name + ": face materials must be one per face");
    return check_faces(scene, mesh, error);
}

static bool check_material(const Material3ds& material, std::string* error)
{
    if (material.name.empty() || material.name.size() > MAX_MESH_NAME)
        return fail(error, "material name \"" + material.name + "\" must have 1 to 63 characters");
    for (const std::string* map : {&material.map, &material.bump_map})
        if (map->size() >= TEXTURE_NAME_SIZE)
            return fail(error, "material " + material.name + ": map name " + *map + " is too long");
    return true;
}

// Besides testing the range, this collects the frames in a set that the caller shares between the
// tracks of one node. Keys at 0 and 50 in one track and at 0 and 80 in another leave three frames
// in it: 0, 50 and 80.
template <typename Key>
static bool check_frames(const std::vector<Key>& keys, const std::string& node, std::set<int>* frames,
                         std::string* error)
{
    for (const Key& key : keys) {
        if (key.frame < 0 || key.frame > MAX_FILE_COUNT)
            return fail(error, "node " + node + ": key frame " + std::to_string(key.frame) + " out of 0 to 65535");
        frames->insert(key.frame);
    }
    return true;
}

// A dummy needs no mesh, so its reserved name passes even when the scene has none.
static bool has_mesh(const Scene3ds& scene, const std::string& name)
{
    for (const Mesh3ds& mesh : scene.meshes)
        if (mesh.name == name) return true;
    return name == "$$$DUMMY";
}

// Following the parents from node leads to a node without one.
static bool parents_end(const Scene3ds& scene, const ObjectNode3ds& node)
{
    const ObjectNode3ds* at = &node;
    // A chain that ends visits each node at most once, so the walk needs no more steps than there
    // are nodes; running past that means a loop. With two nodes that name each other, steps 0, 1
    // and 2 all find a parent, and the result is false.
    for (size_t steps = 0; steps <= scene.nodes.size(); ++steps) {
        if (at->parent < 0) return true;
        // Tested before the index is used, as a parent may name a node that does not exist.
        if (at->parent >= static_cast<int>(scene.nodes.size())) return false;
        at = &scene.nodes[static_cast<size_t>(at->parent)];
    }
    return false;
}

static bool check_node(const Scene3ds& scene, const ObjectNode3ds& node, std::string* error)
{
    if (!has_mesh(scene, node.name)) return fail(error, "node " + node.name + " names no mesh");
    if (!parents_end(scene, node)) return fail(error, "node " + node.name + ": its parents name no node or go round");
    // One set serves all three tracks, because the limit below is on the node's distinct frames
    // and not on its keys.
    std::set<int> frames;
    // The || stops at the first track that fails, so error keeps the first problem found.
    if (!check_frames(node.positions, node.name, &frames, error) ||
        !check_frames(node.rotations, node.name, &frames, error) ||
        !check_frames(node.scales, node.name, &frames, error))
        return false;
    if (frames.size() > MAX_NODE_KEY_FRAMES) return fail(error, "node " + node.name + ": too many key frames");
    return true;
}

static bool check_camera_node(const CameraNode3ds& node, std::set<int>* frames, std::string* error)
{
    return check_frames(node.positions, node.name, frames, error) &&
           check_frames(node.targets, node.name, frames, error) &&
           check_frames(node.fovs, node.name, frames, error) && check_frames(node.rolls, node.name, frames, error);
}

// Stops at the first problem and leaves error untouched when the scene passes. The scene-wide
// limits come before the records, so a scene with too many meshes is refused without a walk
// through them.
bool check_3ds(const Scene3ds& scene, std::string* error)
{
    // The messages here spell the limits out as text, so a change to these constants needs a
    // change to the words too.
    if (scene.materials.size() > MAX_SCENE_MATERIALS) return fail(error, "more than 100 materials");
    if (scene.meshes.size() > MAX_SCENE_MESHES) return fail(error, "more than 1000 meshes");
    if (scene.last_frame < 0 || scene.last_frame > MAX_FILE_COUNT) return fail(error, "last frame out of 0 to 65535");
    for (const Material3ds& material : scene.materials)
        if (!check_material(material, error)) return false;
    for (const Mesh3ds& mesh : scene.meshes)
        if (!check_mesh(scene, mesh, error)) return false;
    for (const ObjectNode3ds& node : scene.nodes)
        if (!check_node(scene, node, error)) return false;
    for (const CameraNode3ds& node : scene.camera_nodes) {
        std::set<int> frames;
        if (!check_camera_node(node, &frames, error)) return false;
    }
    return true;
}
