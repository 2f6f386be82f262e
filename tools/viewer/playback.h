// Where karvel-view stands in a scene's animation, and what its keys do.
#pragma once

struct Playback {
    float time;     // seconds on the scene's clock, 0 to length
    float length;
    float step;     // one key frame, in seconds
    bool paused;
};

enum PlaybackAction {
    PLAYBACK_NONE,
    PLAYBACK_QUIT,        // Escape
    PLAYBACK_SCREENSHOT,  // Return
    PLAYBACK_STATISTICS,  // s: statistics on or off
};

// fps: the scene's key frames per second; without one a step is 0.1 s.
Playback start_playback(float length, float fps);
// Space pauses and plays on; left and right step one key frame and pause;
// Home and End go to the start and the end; Page Up and Page Down jump a
// tenth of the length back and forward. The time stays within 0 to length.
PlaybackAction playback_key(Playback* playback, int key);
// Plays on by seconds unless paused; past the end it starts again at 0.
void playback_advance(Playback* playback, float seconds);
