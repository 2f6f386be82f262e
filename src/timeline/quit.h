// The quit flag: set when the user closes the window or presses Escape, and
// when the timeline runs out.
#pragma once

void request_quit(bool requested);
bool quit_requested();
