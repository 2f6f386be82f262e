#include "platform/player_controls.h"

// The keys are the desktop's controls: nothing to show beside the picture.
void platform_show_playback(float, bool, const float*, int) {}
