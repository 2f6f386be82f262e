// Readers of camera and camera-target nodes. The keys of all cameras merge
// into one working slot per frame; each camera starts where the keys
// gathered before it end, so the cameras of a file play one after another.
// A camera named "QuakeCam" is the path of a walking model instead. Every
// camera and target node also keeps its tracks in its node record, for the
// values a slot lacks and for nodes that have it as their parent.
#include "scene/node_records.h"
#include "shell/log.h"

#include <algorithm>
#include <strings.h>

// What a camera track's values set.
enum CameraValue { CAMERA_POSITION, CAMERA_TARGET, CAMERA_FOV, CAMERA_ROLL };

static const uint8_t group_of[] = {GROUP_POSITION, GROUP_TARGET, GROUP_FOV, GROUP_ROLL};

// The slot of this key time among the current camera's slots, or a new one.
static CameraSlot* camera_slot(float frame)
{
    SceneLoader& s = scene_loader;
    for (int i = s.camera_start; i < s.camera_slot_count; ++i)
        if (s.camera_slots[i].key.frame == frame) return &s.camera_slots[i];
    if (s.camera_slot_count >= MAX_CAMERA_KEY_FRAMES)
        fatal_errorf("%s has more than %d camera key frames", s.file_name, MAX_CAMERA_KEY_FRAMES);
    CameraSlot* slot = &s.camera_slots[s.camera_slot_count++];
    *slot = {};
    slot->key.frame = frame;
    slot->camera_record = s.camera_record;
    return slot;
}

static PathSlot* path_slot(float frame)
{
    SceneLoader& s = scene_loader;
    for (int i = 0; i < s.path_slot_count; ++i)
        if (s.path_slots[i].key.frame == frame) return &s.path_slots[i];
    if (s.path_slot_count >= MAX_PATH_KEY_FRAMES)
        fatal_errorf("%s has more than %d \"QuakeCam\" key frames", s.file_name, MAX_PATH_KEY_FRAMES);
    PathSlot* slot = &s.path_slots[s.path_slot_count++];
    *slot = {};
    slot->key.frame = frame;
    slot->key.scale = 1.0f;
    return slot;
}

// A track value into its camera key: positions as (x, z, y), rolls from
// degrees to radians.
static void set_camera_value(CameraKey* key, CameraValue what, const float* v)
{
    if (what == CAMERA_POSITION) key->position = {v[0], v[2], v[1]};
    if (what == CAMERA_TARGET) key->target = {v[0], v[2], v[1]};
    if (what == CAMERA_FOV) key->fov = v[0];
    if (what == CAMERA_ROLL) key->roll = roll_radians(v[0]);
}

static void store_camera_key(CameraValue what, const TrackKey& track_key)
{
    CameraSlot* slot = camera_slot(track_key.frame + scene_loader.time_offset);
    set_camera_value(&slot->key, what, track_key.value);
    slot->groups |= group_of[what];
}

// Field of view and roll of a model path mean nothing and are dropped.
static void store_path_key(CameraValue what, const TrackKey& track_key)
{
    if (!scene_loader.path_keys)
        fatal_file_errorf(scene_loader.file_name,
                          "No Quake model animations allocated! The file's camera \"QuakeCam\" is the path of a "
                          "walking model, and this scene has no model walking");
    if (what != CAMERA_POSITION && what != CAMERA_TARGET) return;
    PathSlot* slot = path_slot(track_key.frame);
    const float* v = track_key.value;
    if (what == CAMERA_POSITION) slot->key.position = {v[0], v[2], v[1]};
    if (what == CAMERA_TARGET) {
        slot->key.heading_target[0] = v[0];
        slot->key.heading_target[1] = v[1];
    }
    slot->groups |= what == CAMERA_POSITION ? GROUP_POSITION : GROUP_TARGET;
}

static NodeTrack track_of(CameraValue what)
{
    if (what == CAMERA_FOV) return TRACK_FOVS;
    return what == CAMERA_ROLL ? TRACK_ROLLS : TRACK_POSITIONS;
}

static void read_camera_keys(CameraValue what, long end)
{
    int count = read_track_header(end);
    int value_count = what == CAMERA_FOV || what == CAMERA_ROLL ? 1 : 3;
    for (int i = 0; i < count; ++i) {
        TrackKey key;
        if (!read_track_key(&key, value_count, end)) return;
        record_key(track_of(what), key);
        if (scene_loader.quake_cam) store_path_key(what, key);
        else store_camera_key(what, key);
    }
}

void read_fov_track(long end) { read_camera_keys(CAMERA_FOV, end); }
void read_roll_track(long end) { read_camera_keys(CAMERA_ROLL, end); }

// The header of one of a camera node's fixed leading sub-chunks, whatever
// its id: the end of its data, or -1 when it cannot be read.
static long fixed_subchunk_end(long end)
{
    uint16_t id;
    return read_chunk_header(&id, end);
}

// Object number, node header, then the position (or target) track.
static bool read_camera_node(CameraValue what, long end)
{
    long sub_end = fixed_subchunk_end(end);
    if (sub_end < 0) return false;
    read_object_number(sub_end);
    chunk_seek(sub_end);
    if ((sub_end = fixed_subchunk_end(end)) < 0) return false;
    read_node_header(sub_end);
    scene_loader.quake_cam = strcasecmp(scene_loader.name, "QuakeCam") == 0;
    chunk_seek(sub_end);
    if ((sub_end = fixed_subchunk_end(end)) < 0) return false;
    read_camera_keys(what, sub_end);
    chunk_seek(sub_end);
    return true;
}

void read_camera_track(long end)
{
    SceneLoader& s = scene_loader;
    if (!begin_node(NODE_CAMERA)) return;
    s.camera_record = s.node_record;
    s.camera_start = s.camera_slot_count;
    for (int i = 0; i < s.camera_slot_count; ++i) s.time_offset = std::max(s.time_offset, s.camera_slots[i].key.frame);
    current_node()->time_offset = s.time_offset;
    if (read_camera_node(CAMERA_POSITION, end)) walk_chunks(end);
    end_node();
}

// A target belongs to the camera read before it.
void read_camera_target_track(long end)
{
    SceneLoader& s = scene_loader;
    if (!begin_node(NODE_TARGET)) return;
    current_node()->time_offset = s.time_offset;
    if (s.camera_record >= 0) node_records[static_cast<size_t>(s.camera_record)].target = s.node_record;
    read_camera_node(CAMERA_TARGET, end);
    end_node();
}

bool camera_track_value(const CameraSlot& slot, uint8_t group, CameraKey* key)
{
    if (slot.camera_record < 0) return false;
    const NodeRecord* node = &node_records[static_cast<size_t>(slot.camera_record)];
    const CameraValue what = static_cast<CameraValue>(std::find(group_of, group_of + 4, group) - group_of);
    if (what == CAMERA_TARGET)
        node = node->target >= 0 ? &node_records[static_cast<size_t>(node->target)] : nullptr;
    if (!node || node->tracks[track_of(what)].empty()) return false;
    const int channels = what == CAMERA_FOV || what == CAMERA_ROLL ? 1 : 3;
    float value[3];
    track_value(node->tracks[track_of(what)], slot.key.frame - node->time_offset, channels, value);
    set_camera_value(key, what, value);
    return true;
}
