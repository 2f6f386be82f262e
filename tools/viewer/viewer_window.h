// karvel-view's window: opened like the demo's, then either played with
// the keys of playback.h or rendered once into a picture file.
#pragma once

struct Scene;
struct ViewerOptions;

// The demo's window (shown unless for a shot), its OpenGL state and the
// shared glows, flares and font from Data or loose files.
void open_viewer_window(const ViewerOptions* options);
// Plays the scene until Escape or the window closes.
void play_viewer_window(Scene* scene, float length);
// Renders the scene at time into the hidden window and writes the picture
// as an uncompressed 24-bit TGA file.
void write_viewer_shot(Scene* scene, float time, const char* out);
