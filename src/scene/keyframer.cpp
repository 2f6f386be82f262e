// Readers of the keyframer's frame range and of object, light and ambient
// nodes. Each node's number, name, parent, pivot and tracks go into its
// record (node_records.h); the object keys are made after the walk.
#include "scene/node_records.h"
#include "shell/log.h"

#include <cstring>

void read_frames(long end)
{
    uint32_t first, last;
    if (!read_u32(&first, end) || !read_u32(&last, end)) return;
    if (first != 0)
        fatal_file_errorf(scene_loader.file_name, "3DS scenes must start at frame 0! Its frames start at %u", first);
    scene_loader.scene->fps = static_cast<float>(last) / scene_loader.length;
}

// A node chunk: a record of its kind for the values of its sub-chunks.
static void read_node(NodeKind kind, long end)
{
    if (!begin_node(kind)) return;
    walk_chunks(end);
    end_node();
}

void read_track_info(long end) { read_node(NODE_OBJECT, end); }
void read_light_node(long end) { read_node(NODE_LIGHT, end); }
void read_ambient_node(long end) { read_node(NODE_AMBIENT, end); }

void read_object_number(long end)
{
    NodeRecord* node = current_node();
    uint16_t number;
    if (node && read_u16(&number, end)) node->number = number;
}

// The last mesh of exactly that name (letter case counts).
static int mesh_named(const char* name)
{
    char cut[sizeof(Mesh::name)];
    copy_name(cut, sizeof cut, name);
    for (int i = scene_loader.mesh_count - 1; i >= 0; --i)
        if (std::strcmp(scene_loader.meshes[i].name, cut) == 0) return i;
    fatal_file_errorf(scene_loader.file_name,
                      "Mesh %s not found! A keyframer node names it; no mesh of the file has that name, letter case "
                      "included",
                      name);
}

void read_track_obj_name(long end)
{
    read_node_header(end);
    NodeRecord* node = current_node();
    if (!node || node->kind != NODE_OBJECT) return;
    node->mesh = std::strcmp(scene_loader.name, "$$$DUMMY") == 0 ? NODE_DUMMY : mesh_named(scene_loader.name);
}

// Dummies have no mesh to turn about their pivot.
void read_pivot_point(long end)
{
    NodeRecord* node = current_node();
    float xyz[3];
    if (!node || node->kind != NODE_OBJECT || node->mesh < 0 || !read_floats(xyz, 3, end)) return;
    node->pivot = {xyz[0], xyz[1], xyz[2]};
    scene_loader.meshes[node->mesh].pivot = node->pivot;
}

// Object nodes keep the keys of all three tracks once they name a mesh or a
// dummy; light nodes only their positions (they may carry other nodes).
static void read_node_track(NodeTrack track, int value_count, long end)
{
    const NodeRecord* node = current_node();
    if (!node || (node->kind == NODE_OBJECT && node->mesh == NODE_NONE)) return;
    if (node->kind != NODE_OBJECT && track != TRACK_POSITIONS) return;
    int count = read_track_header(end);
    for (int i = 0; i < count; ++i) {
        TrackKey key;
        if (!read_track_key(&key, value_count, end)) return;
        record_key(track, key);
    }
}

void read_position_keys(long end) { read_node_track(TRACK_POSITIONS, 3, end); }
void read_rotation_keys(long end) { read_node_track(TRACK_ROTATIONS, 4, end); }
void read_scale_keys(long end) { read_node_track(TRACK_SCALES, 3, end); }
