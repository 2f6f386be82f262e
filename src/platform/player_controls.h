// A player's own controls around the picture: the browser page's control
// bar shows where the demo stands; the desktop has none.
#pragma once

// The demo second shown, whether it is paused, and the section starts
// (the last entry is the end), after every frame shown.
void platform_show_playback(float seconds, bool paused, const float* section_starts, int count);
