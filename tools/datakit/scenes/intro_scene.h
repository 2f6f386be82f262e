// The intro's scene "qor.3ds": a cold hall with four projection panels
// ("qor01" to "qor04") facing the camera, one light and a camera path over
// 28 s; the part adds the figure and the smoke.
#pragma once

#include "datakit/scene3ds/scene3ds.h"

#include <string>
#include <vector>

Scene3ds build_intro_scene();
// Where the lamp stands over a picture mapped once across a surface: its
// foot at (u, v), and the picture's width and height in hall units.
struct LampSpot {
    float u, v, width, height;
};
LampSpot intro_lamp_on_wall();
LampSpot intro_lamp_on_floor();
// False, with the count that does not fit in error, when the file plus the
// figure (of figure_vertices and figure_faces) and the smoke would not fit
// the part's arrays, or when the file has other than one light.
bool intro_scene_fits(const Scene3ds& scene, int figure_vertices, int figure_faces, std::string* error);
// The vertex and triangle counts of an MDL file's header; false for bytes
// that are not a model file.
bool model_counts(const std::vector<unsigned char>& bytes, int* vertices, int* faces);
