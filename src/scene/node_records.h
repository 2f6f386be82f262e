// The keyframer's nodes as the file holds them: every node with its number,
// its parent and its tracks, kept until the walk is over. Then the object
// keys are made from them, the way 3D Studio's files mean them:
//
// - a rotation key turns by its angle the other way round than the right-
//   hand rule about its axis, and turns further from the key before it;
// - a position key is where the node's pivot point goes;
// - each track is a curve of its own: a key frame of one track takes the
//   other tracks' values at that frame;
// - a node with a parent moves with it: a camera, target or light parent
//   by its position only, an object parent by its whole pose;
// - a node without keys holds its mesh at its local coordinates less the
//   pivot.
#pragma once

#include "animation/quaternion.h"
#include "scene/loader_state.h"

#include <vector>

enum NodeKind { NODE_OBJECT, NODE_CAMERA, NODE_TARGET, NODE_LIGHT, NODE_AMBIENT };

enum NodeTrack { TRACK_POSITIONS, TRACK_ROTATIONS, TRACK_SCALES, TRACK_FOVS, TRACK_ROLLS, NODE_TRACKS };

enum { NO_PARENT = 0xFFFF };

// A track key's place in a dummy's keys: its track and frame.
struct KeyArrival {
    NodeTrack track;
    float frame;
};

struct NodeRecord {
    NodeKind kind;
    int number;          // the "Object number", else the node's place among the file's nodes
    int parent;          // the parent's number, NO_PARENT for none
    int mesh;            // object nodes: mesh index, NODE_DUMMY or NODE_NONE
    vec3 pivot;
    float time_offset;   // camera and target nodes: frames added to their keys
    int target;          // camera nodes: the record of their target node, -1 for none
    std::vector<TrackKey> tracks[NODE_TRACKS];  // as read, then in frame order
    std::vector<Quaternion> turns;              // the rotation keys summed up, in frame order
    std::vector<KeyArrival> arrivals;           // dummies: every key in file order
};

// The nodes of the file being loaded, in file order.
extern std::vector<NodeRecord> node_records;

// Opens a record of this kind as the current node: false when a node is
// open already (nodes do not nest).
bool begin_node(NodeKind kind);
void end_node();
// The open node, or null.
NodeRecord* current_node();
// Adds a key to a track of the current node.
void record_key(NodeTrack track, const TrackKey& key);
// The node header: the name into scene_loader.name, two flag words, and the
// parent's number into the current node.
void read_node_header(long end);

// The value of a group (GROUP_POSITION, _TARGET, _FOV or _ROLL) that a
// camera slot lacks, from its camera's own track at the slot's frame into
// key: false when the camera has no such track.
bool camera_track_value(const CameraSlot& slot, uint8_t group, CameraKey* key);

// After the walk: every track in frame order (a later key of a frame
// replaces an earlier one) and the rotations summed up.
void prepare_node_tracks();
// A track's value at frame: the spline through its keys per channel, held
// before the first key and after the last.
void track_value(const std::vector<TrackKey>& track, float frame, int channels, float* out);
// The rotation track's turn at frame, interpolated along the sphere.
Quaternion track_turn(const NodeRecord& node, float frame);

// The pose a node's keys give at frame: turned and scaled, then moved.
struct NodePose {
    vec3 position;
    Quaternion turn;
    vec3 scale;
};
// The node's own pose, and the pose with its parents' (parents first).
NodePose local_pose(const NodeRecord& node, float frame);
NodePose world_pose(int record, float frame);
// The key frames of the node's tracks and of its parents', ascending.
std::vector<float> pose_frames(int record);
