// The bookkeeping at the end of a full-size render: the time between such
// renders, and in statistics runs the lines drawn over the picture.
#pragma once

struct Scene;
struct Camera;

extern float last_render_time;   // clock reading at the last full-size render

// frame_time := now - last_render_time, then last_render_time := now.
void record_frame_time();
// Rows 0, 1 and 3 to 6 of an 80 x 32 character grid: frame rate, average,
// section and total time, faces drawn, the scene's size, the camera.
void draw_statistics(const Scene* scene, const Camera* camera);
