// The demo clock and the services every frame uses.
#pragma once

#include <cstdint>

struct Scene;

extern int frame_counter;   // one more per end_frame
extern float frame_time;    // seconds between the last two full-size renders

// Seconds since the first call (the demo clock starts in the first frame).
float timer_seconds();
// now - base in milliseconds as seconds; a wrapping counter does no harm.
float elapsed_seconds(uint32_t now, uint32_t base);
// frame_time when it is above 0, else 0.1.
float frame_delta();

// A size for the next render only; the render puts the screen size back.
void set_viewport_size(int width, int height);
int viewport_width();
int viewport_height();
void restore_viewport_size();

// Draws the camera's flash or fade, waits for the picture and shows it.
void end_frame(const Scene* scene);
// Full-screen flash (amount > 0, towards white) or fade (amount < 0, every
// channel times 1 - |amount|); |amount| is limited to 1.
void fade_overlay(float amount);
