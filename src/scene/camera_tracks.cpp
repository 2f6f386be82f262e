// Readers of camera and camera-target nodes. The keys of all cameras merge
// into one working slot per frame; each camera starts where the keys
// gathered before it end, so the cameras of a file play one after another.
// A camera named "QuakeCam" is the path of a walking model instead.
#include "scene/loader_state.h"
#include "shell/log.h"

#include <algorithm>
#include <strings.h>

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

static void store_camera_key(CameraTrackKind kind, const TrackKey& track_key)
{
    CameraSlot* slot = camera_slot(track_key.frame + scene_loader.time_offset);
    CameraKey& key = slot->key;
    const float* v = track_key.value;
    if (kind == TRACK_CAMERA_POSITION) key.position = {v[0], v[2], v[1]};
    if (kind == TRACK_CAMERA_TARGET) key.target = {v[0], v[2], v[1]};
    if (kind == TRACK_FOV) key.fov = v[0];
    if (kind == TRACK_ROLL) key.roll = static_cast<float>(v[0] / 180.0 * 3.1415926536);
    static const uint8_t groups[] = {GROUP_POSITION, GROUP_TARGET, GROUP_FOV, GROUP_ROLL};
    slot->groups |= groups[kind];
}

// Field of view and roll of a model path mean nothing and are dropped.
static void store_path_key(CameraTrackKind kind, const TrackKey& track_key)
{
    if (!scene_loader.path_keys) fatal_error("No Quake model animations allocated!");
    if (kind != TRACK_CAMERA_POSITION && kind != TRACK_CAMERA_TARGET) return;
    PathSlot* slot = path_slot(track_key.frame);
    const float* v = track_key.value;
    if (kind == TRACK_CAMERA_POSITION) slot->key.position = {v[0], v[2], v[1]};
    if (kind == TRACK_CAMERA_TARGET) {
        slot->key.heading_target[0] = v[0];
        slot->key.heading_target[1] = v[1];
    }
    slot->groups |= kind == TRACK_CAMERA_POSITION ? GROUP_POSITION : GROUP_TARGET;
}

static void read_camera_keys(CameraTrackKind kind, long end)
{
    int count = read_track_header(end);
    int value_count = kind == TRACK_FOV || kind == TRACK_ROLL ? 1 : 3;
    for (int i = 0; i < count; ++i) {
        TrackKey key;
        if (!read_track_key(&key, value_count, end)) return;
        if (scene_loader.quake_cam) store_path_key(kind, key);
        else store_camera_key(kind, key);
    }
}

void read_fov_track(long end) { read_camera_keys(TRACK_FOV, end); }
void read_roll_track(long end) { read_camera_keys(TRACK_ROLL, end); }

// The header of one of a camera node's fixed leading sub-chunks, whatever
// its id: the end of its data, or -1 when it cannot be read.
static long fixed_subchunk_end(long end)
{
    uint16_t id;
    return read_chunk_header(&id, end);
}

// Object number, node name, then the position (or target) track.
static bool read_camera_node(CameraTrackKind kind, long end)
{
    long sub_end = fixed_subchunk_end(end);
    if (sub_end < 0) return false;
    chunk_seek(sub_end);
    if ((sub_end = fixed_subchunk_end(end)) < 0) return false;
    read_name(sub_end);
    scene_loader.quake_cam = strcasecmp(scene_loader.name, "QuakeCam") == 0;
    chunk_seek(sub_end);
    if ((sub_end = fixed_subchunk_end(end)) < 0) return false;
    read_camera_keys(kind, sub_end);
    chunk_seek(sub_end);
    return true;
}

void read_camera_track(long end)
{
    SceneLoader& s = scene_loader;
    s.camera_start = s.camera_slot_count;
    for (int i = 0; i < s.camera_slot_count; ++i) s.time_offset = std::max(s.time_offset, s.camera_slots[i].key.frame);
    if (read_camera_node(TRACK_CAMERA_POSITION, end)) walk_chunks(end);
}

void read_camera_target_track(long end) { read_camera_node(TRACK_CAMERA_TARGET, end); }
