// Draws a model frame in software for looking at it: textured triangles
// lit smoothly by their stored vertex normals, a depth buffer and the demo's back-face rule.
#pragma once

#include "datakit/bmp_writer.h"
#include "datakit/mdl/mdl_file.h"

struct PoseView {
    Vec3 toward;      // direction the viewer looks in (file coordinates)
    Vec3 centre;      // the point at the middle of the panel
    float pixels_per_unit;
    float u_factor;   // the demo's start-up multiplication of u (1: none)
};

// Draws into the panel of the picture at (left, top) of size width x height.
void draw_pose(RgbImage* picture, int left, int top, int width, int height, const MdlContents& model,
               const RgbImage& skin, int frame, const PoseView& view);
// The skin with the texture triangles drawn over it.
RgbImage draw_skin_layout(const MdlContents& model, const RgbImage& skin, float u_factor);
