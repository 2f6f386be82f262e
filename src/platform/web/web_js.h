// The browser's side of the platform layer: functions written in
// JavaScript (library_karvel.js) that the C++ side calls.
#pragma once

extern "C" {
// The WebGL context on the page's canvas, with depth and stencil; false
// when WebGL or depth textures are missing.
int karvel_create_context(int width, int height);
// The frame is on the canvas (the page counts frames when it measures).
void karvel_present();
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
