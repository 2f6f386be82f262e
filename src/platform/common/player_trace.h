// KARVEL_PLAYER_TRACE's printing of the player's messages, the same for
// every player the platform layers have.
#pragma once

// A message with no argument, a text, or two numbers, on standard error
// when KARVEL_PLAYER_TRACE is set and not empty.
void trace_player_message(int code);
void trace_player_message(int code, const char* text);
void trace_player_message(int code, int first, int second);
// True when KARVEL_PLAYER_TRACE is set and not empty.
bool player_tracing();
// Where the demo's clock and the music stand, and how long the demo's
// frames take: "player: clock 98.533 music 98.530 frame 0.041".
void trace_player_clock(double demo_seconds, double music_seconds, double frame_seconds);
