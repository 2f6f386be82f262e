/*
 * Passes the playback state to the page's script, paused as 1 or 0.
 */
#include "platform/player_controls.h"

#include "platform/web/web_js.h"

void platform_show_playback(float seconds, bool paused, const float* section_starts, int count)
{
    karvel_show_playback(seconds, paused ? 1 : 0, section_starts, count);
}
