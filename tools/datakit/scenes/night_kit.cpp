/*
 * Counts a scene's records, adds and compares such counts, and stores finished pictures and scenes
 * in an AssetSet as packed files. Totals from scene_totals and packed_model_size can be summed
 * with operator+ and handed to budget_problem, which only reports; stopping the build is left to
 * refuse_asset. packed_model_size sees only what is already in the AssetSet, so the model has to
 * be packed before it is measured.
 */
#include "datakit/scenes/night_kit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

int distinct_frames(const ObjectNode3ds& node)
{
    // The set merges the three tracks: positions at frames 0 and 10 with rotations at 10 and 20
    // count as 3.
    std::set<int> frames;
    for (const VectorKey& key : node.positions) frames.insert(key.frame);
    for (const RotationKey& key : node.rotations) frames.insert(key.frame);
    for (const VectorKey& key : node.scales) frames.insert(key.frame);
    return static_cast<int>(frames.size());
}

int read_i32(const std::vector<unsigned char>& bytes, size_t at)
{
    uint32_t value = 0;
    // Little-endian, so the highest byte goes in first: 01 02 00 00 gives 513. The caller must
    // make sure that four bytes exist from at.
    for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<size_t>(i)];
    int32_t result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

} // namespace

SceneTotals scene_totals(const Scene3ds& scene)
{
    SceneTotals totals;
    totals.meshes = static_cast<int>(scene.meshes.size());
    for (const Mesh3ds& mesh : scene.meshes) {
        totals.vertices += static_cast<int>(mesh.vertices.size());
        totals.faces += static_cast<int>(mesh.faces.size());
    }
    totals.lights = static_cast<int>(scene.lights.size());
    for (const ObjectNode3ds& node : scene.nodes) totals.keys += distinct_frames(node);
    // One set for all camera nodes, so a frame shared by two of them counts once; object nodes are
    // counted separately and summed.
    std::set<int> camera_frames;
    for (const CameraNode3ds& node : scene.camera_nodes) {
        for (const VectorKey& key : node.positions) camera_frames.insert(key.frame);
        for (const VectorKey& key : node.targets) camera_frames.insert(key.frame);
        for (const FloatKey& key : node.fovs) camera_frames.insert(key.frame);
        for (const FloatKey& key : node.rolls) camera_frames.insert(key.frame);
    }
    totals.camera_keys = static_cast<int>(camera_frames.size());
    return totals;
}

SceneTotals operator+(SceneTotals a, const SceneTotals& b)
{
    a.meshes += b.meshes;
    a.vertices += b.vertices;
    a.faces += b.faces;
    a.lights += b.lights;
    a.keys += b.keys;
    a.camera_keys += b.camera_keys;
    return a;
}

std::string budget_problem(const SceneTotals& totals, const SceneTotals& capacity)
{
    const struct {
        const char* what;
        int have, room;
    } rows[] = {
        {"meshes", totals.meshes, capacity.meshes},       {"vertices", totals.vertices, capacity.vertices},
        {"faces", totals.faces, capacity.faces},          {"lights", totals.lights, capacity.lights},
        {"object keys", totals.keys, capacity.keys},      {"camera keys", totals.camera_keys, capacity.camera_keys},
    };
    // The first overflow in table order is the one reported; an exact fit passes.
    for (const auto& row : rows)
        if (row.have > row.room)
            return std::to_string(row.have) + " " + row.what + ", room for " + std::to_string(row.room);
    return "";
}

SceneTotals packed_model_size(const AssetSet& assets, const std::string& name)
{
    // num_verts and num_tris lie at bytes 60 and 64 of the 84-byte header.
    SceneTotals size;
    for (const PackedFile& file : assets.packed) {
        // A file too short for the header is passed over as if absent. If a name occurs twice, the
        // later file's counts win.
        if (file.name != name || file.bytes.size() < 84) continue;
        size.vertices = read_i32(file.bytes, 60);
        size.faces = read_i32(file.bytes, 64);
        size.meshes = 1;
    }
    return size;
}

vec3 aim_through_the_tilt(vec3 eye, vec3 look)
{
    float flat = std::hypot(look.x - eye.x, look.z - eye.z);
    float wanted = std::atan2(look.y - eye.y, flat);
    // Undoes a tilt of 2 * atan(sin(key)): a wanted 30 degrees gives tan 15 = 0.268, so key is
    // about 15.5 degrees. Only the target's height changes.
    float key = std::asin(std::tan(wanted / 2.0f));
    return {look.x, eye.y + flat * std::tan(key), look.z};
}

void refuse_asset(const std::string& message)
{
    std::fprintf(stderr, "karvel-data: %s\n", message.c_str());
    std::exit(1);
}

void pack_bmp(AssetSet* assets, const std::string& name, const RgbImage& image)
{
    assets->packed.push_back({name, encode_bmp_24(image)});
}

void pack_scene(AssetSet* assets, const std::string& name, const Scene3ds& scene)
{
    std::string error;
    // refuse_asset never returns, so a scene that fails the check is not packed.
    if (!check_3ds(scene, &error)) refuse_asset(name + ": " + error);
    assets->packed.push_back({name, write_3ds(scene)});
}
