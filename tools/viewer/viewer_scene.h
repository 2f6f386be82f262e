// The scene karvel-view shows: one 3DS file loaded through the demo's own
// reader, with its textures, and made ready the way a simple demo part
// makes its scene ready.
#pragma once

#include "datakit/scene3ds/scene_storage.h"

// The size of a file on disk or in the mounted archive; fatal when it is
// in neither.
long scene_file_size(const char* file_name);
// Loads the file into arrays sized for it, with its textures uploaded.
// length: the seconds over which its key frames play.
void load_viewer_scene(SceneStorage* storage, const char* file_name, float length, MapLoading maps);
// Fatal with the reason when the file is no 3DS file.
void check_viewer_scene_file(const char* file_name);
// A scene made elsewhere may have no lights and no camera: the headlight
// lights it, the orbit camera (also when orbit asks for it) frames it.
// Faces without colour and map are drawn dark grey.
void fit_viewer_scene(SceneStorage* storage, bool orbit);
// Normals for every mesh, every mesh lit by every light, the light list,
// and the camera's far distance: zmax, or scene_zmax when zmax is 0; for
// the orbit camera zmax only.
void prepare_viewer_scene(SceneStorage* storage, float zmax);
// Four times the distance of the farthest vertex, light, object key,
// camera position, camera key or target from the origin, at least 1: a
// far distance that keeps everything in view however the keys move it.
float scene_zmax(const SceneStorage* storage);
