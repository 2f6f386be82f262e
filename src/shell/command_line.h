// The command-line words of plx_karvel. The whole text is lower-cased and
// every word is found by substring search, in any order:
//   window              run in a window instead of full screen
//   desktop             full screen at the desktop's own resolution, the
//                       picture scaled up between black bars ("window" wins)
//   stat                write PLX_Karvel.log and show frame statistics
//   res<W>x<H>x<B>      width, height and bits per pixel
//   nosound             no music
//   pos<seconds>        start this many seconds into the demo
#pragma once

#include <string>

struct RunSettings;

// Joins program arguments with single spaces, as one command-line text.
std::string join_arguments(int count, const char* const* arguments);
void lower_case(char* text);
// Applies "window", "desktop", "stat" and "res" to the settings. The text
// must already be lower-cased.
void apply_command_line(const char* text, RunSettings* run);
// Why the "res" clause cannot be played, or "" when it can. A size from 8
// to 16384 pixels a side (the largest window there is) and 8, 15, 16, 24 or
// 32 bits per pixel; fields that are not there keep run's values, and a
// clause that cannot be read at all is no problem: it leaves the defaults.
std::string res_problem(const char* text, const RunSettings* run);
// "nosound" and "pos": read by the timeline when the run begins.
bool sound_wanted(const char* text);
float start_offset(const char* text);
// True when "pos" is absent or followed by a finite number of at least 0
// (a start past the end of the demo is fine: the demo then just ends).
bool start_offset_readable(const char* text);
