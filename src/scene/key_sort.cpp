// The nodes' keys and the working key slots into the caller's arrays, in
// frame order (equal frames keep their slot order).
#include "scene/node_records.h"
#include "shell/log.h"

#include <algorithm>
#include <numeric>

template <typename Slot>
static std::vector<int> frame_order(const Slot* slots, int count)
{
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [slots](int a, int b) { return slots[a].key.frame < slots[b].key.frame; });
    return order;
}

static const char* node_name(const NodeRecord& node)
{
    return node.mesh == NODE_DUMMY ? "$$$DUMMY" : scene_loader.meshes[node.mesh].name;
}

static void check_key_frames(const NodeRecord& node, size_t frames)
{
    if (frames > MAX_NODE_KEY_FRAMES)
        fatal_errorf("%s: the node %s has more than %d key frames", scene_loader.file_name, node_name(node),
                     MAX_NODE_KEY_FRAMES);
}

static void append_key(const ObjectKey& key)
{
    SceneLoader& s = scene_loader;
    check_room(s.key_count, s.capacity.keys, "object keys");
    s.keys[s.key_count++] = key;
}

// One key per frame of the node's tracks and its parents': the pose there,
// moved by minus the pivot, as the mesh is turned and scaled about it and
// then moved back. A node whose tracks and parents hold no key holds its
// mesh still, less its pivot. Only a node with keys animates its mesh, and
// it sets where the keys start and how many there are together: a later
// node naming the same mesh without keys leaves both as they were.
static void place_mesh_keys(int record)
{
    const NodeRecord& node = node_records[static_cast<size_t>(record)];
    const std::vector<float> frames = pose_frames(record);
    check_key_frames(node, frames.size());
    if (frames.empty()) {
        scene_loader.frames[node.mesh].held = true;
        scene_loader.frames[node.mesh].held_pivot = node.pivot;
        return;
    }
    Mesh* mesh = &scene_loader.meshes[node.mesh];
    mesh->first_key = scene_loader.key_count;
    mesh->key_count = static_cast<int>(frames.size());
    for (float frame : frames) {
        const NodePose pose = world_pose(record, frame);
        const AxisAngle turn = axis_angle_of(pose.turn);
        const vec3 p = pose.position, pivot = node.pivot;
        append_key({frame, {p.x - pivot.x, p.y - pivot.y, p.z - pivot.z}, turn.axis, turn.angle, pose.scale});
    }
}

// A dummy's track value at frame: each track keeps one key a frame.
static const TrackKey& key_at(const std::vector<TrackKey>& track, float frame)
{
    return *std::find_if(track.begin(), track.end(), [frame](const TrackKey& key) { return key.frame == frame; });
}

// A dummy takes a key for every track key, in frame order, each group it
// lacks carried over from the key before it; the earliest starts from no
// move, no turn and unit scale. No mesh uses them.
static void place_dummy_keys(const NodeRecord& node)
{
    check_key_frames(node, node.arrivals.size());
    std::vector<ObjectSlot> slots;
    for (const KeyArrival& arrival : node.arrivals) {
        ObjectSlot slot = {};
        slot.key.frame = arrival.frame;
        const float* v = key_at(node.tracks[arrival.track], arrival.frame).value;
        if (arrival.track == TRACK_POSITIONS) slot.key.position = {v[0], v[1], v[2]};
        if (arrival.track == TRACK_SCALES) slot.key.scale = {v[0], v[1], v[2]};
        if (arrival.track == TRACK_ROTATIONS) {
            const AxisAngle turn = axis_angle_of(track_turn(node, arrival.frame));
            slot.key.axis = turn.axis;
            slot.key.angle = turn.angle;
        }
        slot.groups = arrival.track == TRACK_POSITIONS ? GROUP_POSITION
                      : arrival.track == TRACK_SCALES  ? GROUP_SCALE
                                                       : GROUP_ROTATION;
        slots.push_back(slot);
    }
    ObjectKey previous;
    init_object_key(&previous);
    for (int index : frame_order(slots.data(), static_cast<int>(slots.size()))) {
        const ObjectSlot& slot = slots[static_cast<size_t>(index)];
        ObjectKey key = previous;
        key.frame = slot.key.frame;
        if (slot.groups & GROUP_POSITION) key.position = slot.key.position;
        if (slot.groups & GROUP_ROTATION) {
            key.axis = slot.key.axis;
            key.angle = slot.key.angle;
        }
        if (slot.groups & GROUP_SCALE) key.scale = slot.key.scale;
        append_key(key);
        previous = key;
    }
}

void place_object_keys()
{
    prepare_node_tracks();
    for (size_t i = 0; i < node_records.size(); ++i) {
        const NodeRecord& node = node_records[i];
        if (node.kind != NODE_OBJECT || node.mesh == NODE_NONE) continue;
        if (node.mesh == NODE_DUMMY) place_dummy_keys(node);
        else place_mesh_keys(static_cast<int>(i));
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

// Each group a slot lacks comes from its camera's track of that group at
// the slot's frame; a camera without such a track carries the value of the
// key before.
void sort_camera_keys()
{
    SceneLoader& s = scene_loader;
    if (s.camera_slot_count > s.capacity.camera_keys)
        fatal_errorf("%s holds more camera keys than the %d allocated", s.file_name, s.capacity.camera_keys);
    CameraKey previous = camera_start_key();
    int count = 0;
    for (int index : frame_order(s.camera_slots, s.camera_slot_count)) {
        const CameraSlot& slot = s.camera_slots[index];
        CameraKey key = slot.key;
        const CameraKey carried = previous;
        if (!(slot.groups & GROUP_POSITION) && !camera_track_value(slot, GROUP_POSITION, &key))
            key.position = carried.position;
        if (!(slot.groups & GROUP_TARGET) && !camera_track_value(slot, GROUP_TARGET, &key))
            key.target = carried.target;
        if (!(slot.groups & GROUP_FOV) && !camera_track_value(slot, GROUP_FOV, &key)) key.fov = carried.fov;
        if (!(slot.groups & GROUP_ROLL) && !camera_track_value(slot, GROUP_ROLL, &key)) key.roll = carried.roll;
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
