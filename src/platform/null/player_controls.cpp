// Nothing beside the picture to show.
#include "platform/player_controls.h"

void platform_show_playback(float, bool, const float*, int) {}
