// The live demo's clock and the viewer's controls: pause, seeks, the start
// again and full screen. Recorded runs keep their fixed time base and take
// none of this.
#pragma once

// From the first frame on the clock shows demo second start; a seek brings
// the parts to its second as a run started there at fps frames a second.
void playback_start(float start, float fps);
// The viewer's keys (Space, Left, Right, Page Up, Page Down, Home, F,
// Alt+Return, H, F1); false for any other key.
bool playback_key(int key);
// A seek to demo second t, taken before the next frame.
void seek_demo(float t);
// Before every pass: the pauses and seeks asked for, in order (a seek
// brings the parts to its second and moves the music there).
void playback_take_requests();
// The demo time of the next frame: the clock, which after a seek or a
// resume goes on from its second.
float playback_frame_time();
// The frame at t has been drawn.
void playback_frame_drawn(float t);
// True while the demo holds still: no frame is drawn, the paused one is
// shown again.
bool playback_holding();
bool playback_paused();
// The demo second the viewer sees.
float playback_shown_time();
