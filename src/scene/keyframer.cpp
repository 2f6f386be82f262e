// Readers of the keyframer's frame range and object nodes. Each node's
// position, rotation and scale keys merge into one working slot per frame;
// at the node's end the slots go, sorted, into the caller's key array.
#include "scene/loader_state.h"
#include "shell/log.h"

#include <cstring>

void read_frames(long end)
{
    uint32_t first, last;
    if (!read_u32(&first, end) || !read_u32(&last, end)) return;
    if (first != 0) fatal_error("3DS scenes must start at frame 0!");
    scene_loader.scene->fps = static_cast<float>(last) / scene_loader.length;
}

void read_track_info(long end)
{
    SceneLoader& s = scene_loader;
    if (s.in_node) return;
    s.in_node = true;
    s.node = NODE_NONE;
    s.node_slot_count = 0;
    walk_chunks(end);
    sort_node_keys();
    s.in_node = false;
}

// The last mesh of exactly that name (letter case counts).
static int mesh_named(const char* name)
{
    char cut[sizeof(Mesh::name)];
    copy_name(cut, sizeof cut, name);
    for (int i = scene_loader.mesh_count - 1; i >= 0; --i)
        if (std::strcmp(scene_loader.meshes[i].name, cut) == 0) return i;
    fatal_errorf("Mesh %s not found!", name);
}

void read_track_obj_name(long end)
{
    SceneLoader& s = scene_loader;
    read_name(end);
    if (!s.in_node) return;
    if (std::strcmp(s.name, "$$$DUMMY") == 0) {
        s.node = NODE_DUMMY;
        return;
    }
    s.node = mesh_named(s.name);
}

void read_pivot_point(long end)
{
    SceneLoader& s = scene_loader;
    float xyz[3];
    if (!s.in_node || s.node < 0 || !read_floats(xyz, 3, end)) return;
    s.meshes[s.node].pivot = {xyz[0], xyz[1], xyz[2]};
}

static const char* node_name()
{
    return scene_loader.node == NODE_DUMMY ? "$$$DUMMY" : scene_loader.meshes[scene_loader.node].name;
}

// The slot of this frame; a dummy takes a new slot for every key.
static ObjectSlot* node_slot(float frame)
{
    SceneLoader& s = scene_loader;
    if (s.node != NODE_DUMMY)
        for (int i = 0; i < s.node_slot_count; ++i)
            if (s.node_slots[i].key.frame == frame) return &s.node_slots[i];
    if (s.node_slot_count >= MAX_NODE_KEY_FRAMES)
        fatal_errorf("%s: the node %s has more than %d key frames", s.file_name, node_name(),
                     MAX_NODE_KEY_FRAMES);
    ObjectSlot* slot = &s.node_slots[s.node_slot_count++];
    *slot = {};
    slot->key.frame = frame;
    return slot;
}

static void set_group(ObjectSlot* slot, KeyGroup group, const float* value)
{
    ObjectKey& key = slot->key;
    if (group == GROUP_POSITION) key.position = {value[0], value[1], value[2]};
    if (group == GROUP_SCALE) key.scale = {value[0], value[1], value[2]};
    if (group == GROUP_ROTATION) {
        key.angle = value[0];
        key.axis = {value[1], value[2], value[3]};
    }
    slot->groups |= group;
}

// Outside a node that names a mesh or a dummy, the keys are dropped.
static void read_object_track(KeyGroup group, int value_count, long end)
{
    if (!scene_loader.in_node || scene_loader.node == NODE_NONE) return;
    int count = read_track_header(end);
    for (int i = 0; i < count; ++i) {
        TrackKey key;
        if (!read_track_key(&key, value_count, end)) return;
        set_group(node_slot(key.frame), group, key.value);
    }
}

void read_position_keys(long end) { read_object_track(GROUP_POSITION, 3, end); }
void read_rotation_keys(long end) { read_object_track(GROUP_ROTATION, 4, end); }
void read_scale_keys(long end) { read_object_track(GROUP_SCALE, 3, end); }
