// The parts of write_3ds, one per section of the file.
#pragma once

#include "datakit/scene3ds/chunk_bytes.h"
#include "datakit/scene3ds/scene3ds.h"
#include "scene/scene_loader.h"

void put_material(Bytes* out, const Material3ds& material);
void put_mesh_object(Bytes* out, const Mesh3ds& mesh);
void put_light_object(Bytes* out, const Light3ds& light);
void put_camera_object(Bytes* out, const Camera3ds& camera);
void put_keyframer(Bytes* out, const Scene3ds& scene);
void put_rgb_float(Bytes* out, const float* rgb);

// The scene's absolute turns (right-handed, in radians) as the file's
// rotation keys: in frame order, each the turn from the key before, its
// angle the other way round about its axis.
std::vector<RotationKey> file_rotation_keys(std::vector<RotationKey> turns);
// The camera chunk's lens for a field of view in degrees.
float lens_for_fov(float fov);
// The mesh as the file holds it: a mesh whose nodes have no keys moves its
// frame's origin back by the pivot (see file_conventions.cpp).
Mesh3ds mesh_as_written(const Scene3ds& scene, const Mesh3ds& mesh);
