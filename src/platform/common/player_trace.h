// KARVEL_PLAYER_TRACE's printing of the player's messages, the same for
// every player the platform layers have.
#pragma once

// A message with no argument, a text, or two numbers, on standard error
// when KARVEL_PLAYER_TRACE is set and not empty.
void trace_player_message(int code);
void trace_player_message(int code, const char* text);
void trace_player_message(int code, int first, int second);
