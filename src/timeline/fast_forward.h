// Starting the demo anywhere: the frame at a demo second is the same
// whether the run began at 0, at the start of the section or a moment
// before, because every part is brought there through the frames it would
// have played.
#pragma once

// The demo time of frame k on a time base of fps frames a second whose
// frame 0 is at demo second from. A from on the grid of whole frames from
// demo second 0 gives the very times a run from 0 has.
float fixed_frame_time(float from, long k, float fps);

// Brings the demo to demo second t as a run started there would be: every
// part shown at t or later that started before t is put back to its state
// after set-up where it started, and played, at one frame every 1/fps
// seconds and without drawing, through the frames before t of a run on that
// time base that shows t. The section index then stands where those frames
// left it; the next frame, at t, steps on as usual. frame_delta gives 1/fps
// until the next frame measures its own.
void bring_demo_to(float t, float fps);
