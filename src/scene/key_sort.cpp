// The working key slots into the caller's arrays, in frame order (equal
// frames keep their slot order), each group a slot lacks carried over from
// the key before it.
#include "scene/loader_state.h"
#include "shell/log.h"

#include <algorithm>
#include <numeric>
#include <vector>

template <typename Slot>
static std::vector<int> frame_order(const Slot* slots, int count)
{
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [slots](int a, int b) { return slots[a].key.frame < slots[b].key.frame; });
    return order;
}

// The earliest key of a node starts from no move, no turn and unit scale.
void sort_node_keys()
{
    SceneLoader& s = scene_loader;
    if (s.node == NODE_NONE) return;
    ObjectKey previous;
    init_object_key(&previous);
    int first_key = s.key_count;
    for (int index : frame_order(s.node_slots, s.node_slot_count)) {
        const ObjectSlot& slot = s.node_slots[index];
        check_room(s.key_count, s.capacity.keys, "object keys");
        ObjectKey key = previous;
        key.frame = slot.key.frame;
        if (slot.groups & GROUP_POSITION) key.position = slot.key.position;
        if (slot.groups & GROUP_ROTATION) {
            key.axis = slot.key.axis;
            key.angle = slot.key.angle;
        }
        if (slot.groups & GROUP_SCALE) key.scale = slot.key.scale;
        s.keys[s.key_count++] = key;
        previous = key;
    }
    // Only a node with keys animates its mesh, and it sets where the keys
    // start and how many there are together: a later node naming the same
    // mesh without keys leaves both as they were.
    if (s.node >= 0 && s.node_slot_count > 0) {
        s.meshes[s.node].first_key = first_key;
        s.meshes[s.node].key_count = s.node_slot_count;
    }
}

// The camera's own chunk, in key axes, is where the camera keys start from.
static CameraKey camera_start_key()
{
    CameraKey key;
    init_camera_key(&key);
    const Camera* camera = scene_loader.camera;
    if (!camera) return key;
    const vec3& p = camera->position;
    const vec3& d = camera->direction;
    key.position = {p.x, p.z, p.y};
    key.target = {p.x + d.x, p.z + d.z, p.y + d.y};
    key.fov = camera->fov;
    key.roll = camera->roll;
    return key;
}

void sort_camera_keys()
{
    SceneLoader& s = scene_loader;
    if (s.camera_slot_count > s.capacity.camera_keys)
        fatal_errorf("%s holds more camera keys than the %d allocated", s.file_name, s.capacity.camera_keys);
    CameraKey previous = camera_start_key();
    int count = 0;
    for (int index : frame_order(s.camera_slots, s.camera_slot_count)) {
        const CameraSlot& slot = s.camera_slots[index];
        CameraKey key = previous;
        key.frame = slot.key.frame;
        if (slot.groups & GROUP_POSITION) key.position = slot.key.position;
        if (slot.groups & GROUP_TARGET) key.target = slot.key.target;
        if (slot.groups & GROUP_FOV) key.fov = slot.key.fov;
        if (slot.groups & GROUP_ROLL) key.roll = slot.key.roll;
        s.camera_keys[count++] = key;
        previous = key;
    }
    s.scene->camera_key_count = count;
}

void sort_path_keys()
{
    SceneLoader& s = scene_loader;
    if (s.path_slot_count > s.capacity.path_keys)
        fatal_errorf("%s holds more path keys than the %d allocated", s.file_name, s.capacity.path_keys);
    PathKey previous = {};
    int count = 0;
    for (int index : frame_order(s.path_slots, s.path_slot_count)) {
        const PathSlot& slot = s.path_slots[index];
        PathKey key = slot.key;
        if (!(slot.groups & GROUP_POSITION)) key.position = previous.position;
        if (!(slot.groups & GROUP_TARGET)) {
            key.heading_target[0] = previous.heading_target[0];
            key.heading_target[1] = previous.heading_target[1];
        }
        s.path_keys[count++] = key;
        previous = key;
    }
}
