// lib3ds's poses of a 3DS file, through its public interface: the file is
// evaluated at a frame (lib3ds_file_eval); a mesh stands where its node's
// matrix puts it, moved back by the node's pivot, after the inverse of the
// mesh's own matrix (its local frame) — as lib3ds's player draws it. A mesh
// without a node stands at its local coordinates. The camera is its camera
// node and the target node of the same name.
#pragma once

#include "scene/scene.h"

#include <lib3ds/camera.h>
#include <lib3ds/file.h>
#include <lib3ds/matrix.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>
#include <lib3ds/vector.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

typedef std::unique_ptr<Lib3dsFile, void (*)(Lib3dsFile*)> Lib3dsFilePtr;

inline Lib3dsFilePtr lib3ds_load(const std::string& path)
{
    return Lib3dsFilePtr(lib3ds_file_load(path.c_str()), lib3ds_file_free);
}

inline Lib3dsNode* lib3ds_mesh_node(Lib3dsFile* file, const char* name)
{
    return lib3ds_file_node_by_name(file, name, LIB3DS_OBJECT_NODE);
}

// The mesh's vertices at the frame the file was last evaluated at.
inline std::vector<vec3> lib3ds_vertices(Lib3dsFile* file, Lib3dsMesh* mesh)
{
    Lib3dsMatrix to_local, pose;
    lib3ds_matrix_copy(to_local, mesh->matrix);
    lib3ds_matrix_inv(to_local);
    lib3ds_matrix_identity(pose);
    if (Lib3dsNode* node = lib3ds_mesh_node(file, mesh->name)) {
        lib3ds_matrix_copy(pose, node->matrix);
        const float* pivot = node->data.object.pivot;
        lib3ds_matrix_translate_xyz(pose, -pivot[0], -pivot[1], -pivot[2]);
    }
    lib3ds_matrix_mult(pose, to_local);
    std::vector<vec3> vertices;
    for (Lib3dsDword i = 0; i < mesh->points; ++i) {
        Lib3dsVector p;
        lib3ds_vector_transform(p, pose, mesh->pointL[i].pos);
        vertices.push_back({p[0], p[1], p[2]});
    }
    return vertices;
}

// The frames of a track's keys.
template <typename Track>
std::set<float> key_frames(const Track& track)
{
    std::set<float> frames;
    for (auto* key = track.keyL; key; key = key->next) frames.insert(static_cast<float>(key->tcb.frame));
    return frames;
}

// The frames of a track's keys when it has more than one: a track that
// changes over time.
template <typename Track>
std::set<float> moving_frames(const Track& track)
{
    return track.keyL && track.keyL->next ? key_frames(track) : std::set<float>();
}

// visit(track, turns) for every track of the node that poses it; turns is
// true for a rotation track.
template <typename Visit>
void for_each_track(Lib3dsNode* node, Visit visit)
{
    if (node->type == LIB3DS_OBJECT_NODE) {
        visit(node->data.object.pos_track, false);
        visit(node->data.object.rot_track, true);
        visit(node->data.object.scl_track, false);
    }
    if (node->type == LIB3DS_CAMERA_NODE) {
        visit(node->data.camera.pos_track, false);
        visit(node->data.camera.fov_track, false);
        visit(node->data.camera.roll_track, false);
    }
    if (node->type == LIB3DS_TARGET_NODE) visit(node->data.target.pos_track, false);
}

// Every key frame of every track of the node, its siblings after it and
// the nodes below them.
inline void collect_key_frames(Lib3dsNode* node, std::set<float>* frames)
{
    for (; node; node = node->next) {
        for_each_track(node, [&](const auto& track, bool) {
            for (float frame : key_frames(track)) frames->insert(frame);
        });
        collect_key_frames(node->childs, frames);
    }
}

// The key frames of the changing tracks that move a node, its own and its
// parents', but for rotations: both readers interpolate those alike.
inline std::vector<std::set<float>> moving_tracks(Lib3dsNode* node)
{
    std::vector<std::set<float>> tracks;
    for (; node; node = node->parent)
        for_each_track(node, [&](const auto& track, bool turns) {
            std::set<float> frames = moving_frames(track);
            if (!turns && !frames.empty()) tracks.push_back(frames);
        });
    return tracks;
}
