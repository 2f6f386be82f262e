// The demo proper: loading the parts, then the main loop over the 17
// sections until the end time, Escape or closing the window; the viewer
// may pause it and seek in it meanwhile.
#pragma once

extern float section_time;  // local time in the current section, for statistics
extern int section_index;   // -1 before the first frame; grows as the demo plays, a seek sets it

// Returns when the demo has ended and the display is restored (in a browser
// it returns at once, and the animation frames play the demo from there).
void demo_run(const char* command_line);
void set_section_time(float seconds);
// One pass of the main loop: messages, the demo time (the clock plus the
// start second), the section advance, the section's frame, a screenshot.
void run_demo_frame(float start);
// The same at demo time t (recorded runs give it on their own time base).
void run_demo_frame_at(float t);
// Steps the section index over every start at or before demo time t;
// returns the number of steps taken.
int advance_sections(float t);
// The texture the mirror section copies its room into, -1 without one.
int mirror_texture_id();
