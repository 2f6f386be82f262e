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
// frame_time when it is above 0, else 0.1; on the fixed time base, its step.
float frame_delta();

// The fixed time base of recorded runs: the clock no longer reads the
// system's milliseconds; it shows what set_fixed_clock gave it, and every
// frame's time step is 1/fps.
void use_fixed_clock(float fps);
void set_fixed_clock(double seconds);
bool fixed_clock_in_use();

// When on, end_frame reads the finished picture back (RGB, rows bottom-up)
// before it is shown.
void keep_frame_pixels(bool on);
const unsigned char* kept_frame_pixels(int* width, int* height);

// A size for the next render only; the render puts the screen size back.
// Without it the viewport is the screen size of the moment.
void set_viewport_size(int width, int height);
int viewport_width();
int viewport_height();
void restore_viewport_size();

// Draws the camera's flash or fade, waits for the picture and shows it.
void end_frame(const Scene* scene);
// The two halves of end_frame, for a caller that draws over the finished
// picture before it is shown: the flash or fade, the wait and the read-back
// of a recorded run; then the swap.
void finish_picture(const Scene* scene);
void show_frame();
// Full-screen flash (amount > 0, towards white) or fade (amount < 0, every
// channel times 1 - |amount|); |amount| is limited to 1.
void fade_overlay(float amount);
