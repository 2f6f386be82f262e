// Start-up and tear-down of plx_karvel.
#pragma once

// The whole program for one command-line text; returns the exit code.
int karvel_main(char* command_line);
// The fixed OpenGL state, the display mode of a full-screen run and the
// preload of the assets that several demo parts share.
void init_graphics();
