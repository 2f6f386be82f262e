/*
 * Keeps a position in time that keys move and elapsed seconds push on. Keys for quitting,
 * screenshots and statistics change nothing here; they come back as an action for the caller to
 * carry out.
 */
#include "viewer/playback.h"

#include "platform/events.h"

#include <algorithm>
#include <cmath>

Playback start_playback(float length, float fps)
{
    return {0.0f, length, fps > 0.0f ? 1.0f / fps : 0.1f, false};
}

static void seek(Playback* p, float time, bool pause)
{
    // Held at the ends, not wrapped: a step back from 0 stays at 0.
    p->time = std::clamp(time, 0.0f, p->length);
    if (pause) p->paused = true;
}

PlaybackAction playback_key(Playback* p, int key)
{
    switch (key) {
    case KEY_ESCAPE: return PLAYBACK_QUIT;
    case KEY_RETURN: return PLAYBACK_SCREENSHOT;
    case 's': return PLAYBACK_STATISTICS;
    case KEY_SPACE: p->paused = !p->paused; break;
    case KEY_LEFT: seek(p, p->time - p->step, true); break;
    case KEY_RIGHT: seek(p, p->time + p->step, true); break;
    case KEY_HOME: seek(p, 0.0f, false); break;
    case KEY_END: seek(p, p->length, false); break;
    case KEY_PAGE_UP: seek(p, p->time - p->length / 10.0f, false); break;
    case KEY_PAGE_DOWN: seek(p, p->time + p->length / 10.0f, false); break;
    default: break;
    }
    return PLAYBACK_NONE;
}

void playback_advance(Playback* p, float seconds)
{
    if (p->paused) return;
    p->time += seconds;
    // Carries the overshoot over: at length 5, time 5.2 becomes 0.2. Exactly 5 stays, so End can
    // show the last moment.
    if (p->time > p->length) p->time = std::fmod(p->time, p->length);
}
