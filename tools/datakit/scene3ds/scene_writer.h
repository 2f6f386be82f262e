// The parts of write_3ds, one per section of the file.
#pragma once

#include "datakit/scene3ds/chunk_bytes.h"
#include "datakit/scene3ds/scene3ds.h"

void put_material(Bytes* out, const Material3ds& material);
void put_mesh_object(Bytes* out, const Mesh3ds& mesh);
void put_light_object(Bytes* out, const Light3ds& light);
void put_camera_object(Bytes* out, const Camera3ds& camera);
void put_keyframer(Bytes* out, const Scene3ds& scene);
void put_rgb_float(Bytes* out, const float* rgb);
