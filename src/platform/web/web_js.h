// The browser's side of the platform layer: functions written in
// JavaScript (library_karvel.js) that the C++ side calls.
#pragma once

extern "C" {
// The WebGL context on the page's canvas, drawing into an off-screen frame
// whose depth can be read; false when WebGL or depth textures are missing.
int karvel_create_context(int width, int height);
// Shows the finished frame on the canvas.
void karvel_present();
// The depth (0 to 1) and the stencil value under a box of the frame.
void karvel_read_depth(int x, int y, int width, int height, float* out);
void karvel_read_stencil(int x, int y, int width, int height, unsigned char* out);
// Draws count vertices (x y z, r g b a, u v: nine floats each) as mode
// with the fixed-function state in force: the emulation's matrices and
// fog, texturing, the modulate or blend environment and its colour.
void karvel_draw_run(int mode, const float* vertices, int count, int textured, int blend, const float* colour);
// Milliseconds: the sound's clock while the music plays, else the page's.
double karvel_now_ms();
// A loading-screen line at y pixels from the top; lit false erases it.
void karvel_page_text(const char* text, int y, int lit);
void karvel_page_message(const char* title, const char* text);
// The soundtrack decoded by the page: what the player's messages do.
int karvel_music_ready();
void karvel_music_play(double from_second);
void karvel_music_stop();
// Seconds into the soundtrack of what plays now, -1 when nothing does.
double karvel_music_position();
// Full screen on or off by the Fullscreen API, whichever the page is not.
void karvel_toggle_fullscreen();
// Where the demo stands, for the page's control bar.
void karvel_show_playback(double seconds, int paused, const float* section_starts, int count);
// The demo reached its end (or Escape was pressed): the demo's last second
// and the second it started at.
void karvel_demo_ended(double end_second, double start_second);
}
