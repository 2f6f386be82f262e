// The settings of one run, fixed by the command line at start-up.
#pragma once

struct RunSettings {
    bool fullscreen = true;
    bool desktop = false;      // full screen at the desktop's own resolution, no mode switch
    bool size_given = false;   // "res" chose the size
    bool statistics = false;
    int width = 640;           // the window's client size once it exists
    int height = 480;
    int bits = 32;
    bool sound = true;
    float start_offset = 0.0f;  // seconds
};

extern RunSettings settings;

// The current client size, always a multiple of 8 once the window exists.
int screen_width();
int screen_height();
void set_screen_size(int width, int height);
