// Poses of the keyframer's nodes at a frame, through their parents.
#include "scene/node_records.h"

#include <algorithm>

// The record whose number is the node's parent, -1 for none.
static int parent_record(int record)
{
    const int parent = node_records[static_cast<size_t>(record)].parent;
    if (parent == NO_PARENT) return -1;
    for (size_t i = 0; i < node_records.size(); ++i)
        if (node_records[i].number == parent && static_cast<int>(i) != record) return static_cast<int>(i);
    return -1;
}

// The node and its parents, the node first; a loop of parents ends where
// it comes round.
static std::vector<int> lineage(int record)
{
    std::vector<int> chain;
    for (int r = record; r >= 0 && chain.size() < node_records.size(); r = parent_record(r)) {
        if (std::find(chain.begin(), chain.end(), r) != chain.end()) break;
        chain.push_back(r);
    }
    return chain;
}

// Only object nodes turn and scale; the others move.
static bool poses_fully(const NodeRecord& node) { return node.kind == NODE_OBJECT; }

NodePose local_pose(const NodeRecord& node, float frame)
{
    NodePose pose = {{0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}};
    const std::vector<TrackKey>& positions = node.tracks[TRACK_POSITIONS];
    const std::vector<TrackKey>& scales = node.tracks[TRACK_SCALES];
    if (!positions.empty()) track_value(positions, frame, 3, &pose.position.x);
    if (!poses_fully(node)) return pose;
    if (!node.turns.empty()) pose.turn = track_turn(node, frame);
    if (!scales.empty()) track_value(scales, frame, 3, &pose.scale.x);
    return pose;
}

// The child's pose inside its parent's. Scales combine per axis, exact
// when the parent scales evenly or the child does not turn.
static NodePose within(const NodePose& parent, const NodePose& child)
{
    const vec3 s = parent.scale, p = child.position;
    const vec3 moved = quaternion_rotate(parent.turn, {s.x * p.x, s.y * p.y, s.z * p.z});
    return {{parent.position.x + moved.x, parent.position.y + moved.y, parent.position.z + moved.z},
            quaternion_multiply(parent.turn, child.turn),
            {s.x * child.scale.x, s.y * child.scale.y, s.z * child.scale.z}};
}

NodePose world_pose(int record, float frame)
{
    const std::vector<int> chain = lineage(record);
    NodePose pose = local_pose(node_records[static_cast<size_t>(chain.back())], frame);
    for (size_t i = chain.size() - 1; i-- > 0;)
        pose = within(pose, local_pose(node_records[static_cast<size_t>(chain[i])], frame));
    return pose;
}

std::vector<float> pose_frames(int record)
{
    std::vector<float> frames;
    for (int r : lineage(record)) {
        const NodeRecord& node = node_records[static_cast<size_t>(r)];
        for (NodeTrack track : {TRACK_POSITIONS, TRACK_ROTATIONS, TRACK_SCALES}) {
            if (track != TRACK_POSITIONS && !poses_fully(node)) continue;
            for (const TrackKey& key : node.tracks[track]) frames.push_back(key.frame);
        }
    }
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    return frames;
}
