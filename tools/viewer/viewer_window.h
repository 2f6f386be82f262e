// karvel-view's window: opened like the demo's, then either played with
// the keys of playback.h or rendered once into a picture file.
#pragma once

#include "viewer/orbit_camera.h"
#include "viewer/playback.h"

struct ViewerOptions;

// How the scene is seen: through its own camera, or through the orbit
// camera that the mouse turns; lit by its lights, or by the headlight.
struct ViewerView {
    bool orbiting = false;
    Orbit orbit = {};
    bool headlight = false;
};

extern ViewerView viewer_view;

// The demo's window (shown unless for a shot), its OpenGL state and the
// shared glows, flares and font from Data or loose files.
void open_viewer_window(const ViewerOptions* options);
// Plays the scene until Escape or the window closes.
void play_viewer_window(Scene* scene, float length);
// Renders the scene at time into the hidden window and writes the picture
// as an uncompressed 24-bit TGA file.
void write_viewer_shot(Scene* scene, float time, const char* out);

// A render whose camera cannot be drawn leaves the frame as it was: the
// viewer starts every frame black.
void clear_viewer_frame();
// One pass of a playing window: its events and keys (the statistics key
// takes effect here), then the playback moves on by the time since clock.
// PLAYBACK_QUIT when the window closed or Escape was pressed.
PlaybackAction step_viewer_playback(Playback* playback, float* clock);
// Draws the scene at time into the window, with a screenshot when the
// action asks for one, and shows it.
void show_viewer_frame(Scene* scene, float time, PlaybackAction action);
