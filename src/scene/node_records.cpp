// The node table and the tracks in it.
#include "scene/node_records.h"

#include "animation/rotation_spline.h"
#include "animation/spline.h"

#include <algorithm>

// Table order is file order, and other code refers to a node by its index here. Adding a node may
// move the records in memory, so a pointer into the table holds only until the next begin_node.
std::vector<NodeRecord> node_records;

bool begin_node(NodeKind kind)
{
    // Index 0 is a real record, so an open node is any index from 0 up and -1 means none.
    if (scene_loader.node_record >= 0) return false;
    NodeRecord node = {};
    node.kind = kind;
    // Taken before the push, so the size is the index the node is about to get: the third node
    // starts as number 2.
    node.number = static_cast<int>(node_records.size());
    node.parent = NO_PARENT;
    node.mesh = NODE_NONE;
    node.target = -1;
    node_records.push_back(node);
    scene_loader.node_record = static_cast<int>(node_records.size()) - 1;
    return true;
}

void end_node() { scene_loader.node_record = -1; }

NodeRecord* current_node()
{
    const int index = scene_loader.node_record;
    return index >= 0 ? &node_records[static_cast<size_t>(index)] : nullptr;
}

void record_key(NodeTrack track, const TrackKey& key)
{
    NodeRecord* node = current_node();
    if (!node) return;
    // Arrivals keep file order and every duplicate, which the tracks lose once in_frame_order has
    // run.
    node->arrivals.push_back({track, key.frame});
    node->tracks[track].push_back(key);
}

// In frame order, one key a frame: the later of two keys of one frame.
static std::vector<TrackKey> in_frame_order(std::vector<TrackKey> keys)
{
    // The sort must be stable: keys of one frame stay in file order, so the overwrite below keeps
    // the later one. Frames 10, 0, 10 sort to 0, 10, 10 and leave 0 and the second 10.
    std::stable_sort(keys.begin(), keys.end(), [](const TrackKey& a, const TrackKey& b) { return a.frame < b.frame; });
    std::vector<TrackKey> unique;
    for (const TrackKey& key : keys) {
        if (!unique.empty() && unique.back().frame == key.frame) unique.back() = key;
        else unique.push_back(key);
    }
    return unique;
}

// A rotation key (angle, then axis) turns by -angle about its axis, after
// the turn of the key before it.
static std::vector<Quaternion> summed_turns(const std::vector<TrackKey>& keys)
{
    std::vector<Quaternion> turns;
    Quaternion sum = {1, 0, 0, 0};
    for (const TrackKey& key : keys) {
        const vec3 axis = {key.value[1], key.value[2], key.value[3]};
        // The new turn goes on the left, so it applies after the sum so far. Angles of 30 and then
        // 40 about one axis give turns of -30 and -70.
        sum = quaternion_multiply(quaternion_from_axis_angle(axis, -static_cast<double>(key.value[0])), sum);
        turns.push_back(sum);
    }
    return turns;
}

void prepare_node_tracks()
{
    for (NodeRecord& node : node_records) {
        // Sorting comes first because the sums depend on key order, and a replaced key must not
        // add its turn. Afterwards turns[i] belongs to rotation key i.
        for (std::vector<TrackKey>& track : node.tracks) track = in_frame_order(track);
        node.turns = summed_turns(node.tracks[TRACK_ROTATIONS]);
    }
}

static std::vector<float> frames_of(const std::vector<TrackKey>& track)
{
    std::vector<float> frames;
    for (const TrackKey& key : track) frames.push_back(key.frame);
    return frames;
}

void track_value(const std::vector<TrackKey>& track, float frame, int channels, float* out)
{
    const int n = static_cast<int>(track.size());
    // Needs at least one key, and keys in ascending order, or the clamp has no valid bounds.
    const float held = std::clamp(frame, track.front().frame, track.back().frame);
    const std::vector<float> frames = frames_of(track);
    std::vector<float> values(track.size());
    for (int c = 0; c < channels; ++c) {
        for (int i = 0; i < n; ++i) values[static_cast<size_t>(i)] = track[static_cast<size_t>(i)].value[c];
        out[c] = calc_spline(frames.data(), values.data(), n, held);
    }
}

Quaternion track_turn(const NodeRecord& node, float frame)
{
    // Frames and turns are paired by index, which holds only after prepare_node_tracks.
    const std::vector<float> frames = frames_of(node.tracks[TRACK_ROTATIONS]);
    return interpolate_rotation(frames.data(), node.turns.data(), static_cast<int>(frames.size()), frame);
}
