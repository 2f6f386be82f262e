#include "timeline/playback.h"

#include "platform/events.h"
#include "render/render_stats.h"
#include "shell/frame.h"
#include "shell/settings.h"
#include "shell/window.h"
#include "timeline/demo.h"
#include "timeline/fast_forward.h"
#include "timeline/music.h"
#include "timeline/player_overlay.h"
#include "timeline/quit.h"
#include "timeline/timing.h"

#include <algorithm>
#include <vector>

namespace {

const float SEEK_STEP = 10.0f;
// With the trace on, the clocks are compared in the first frames this long
// after a seek or a resume: once the mixer has played some of the sound.
const float TRACE_AFTER[] = {2.0f, 0.25f};

// A pause or a seek asked for, taken before the next frame in the order
// asked.
struct Request {
    bool seek;        // false: pause or play on
    float to;         // the seek's demo second
};

struct Playback {
    bool live = false;
    float fps = 30.0f;
    bool paused = false;
    bool keep_next = false;     // the next frame becomes the paused picture
    std::vector<Request> requests;
    bool restart_pending = true;  // the clock shows restart_at at its next reading
    float restart_at = 0.0f;
    float clock_offset = 0.0f;
    float shown = 0.0f;          // the demo time of the last frame drawn
    float traced_from = -1.0f;   // where the last seek or resume went, for the trace
    int traces_left = 0;
};

Playback playback;

// The section the shown frame belongs to.
int shown_section()
{
    int index = 0;
    while (index + 1 < SECTION_COUNT && playback.shown >= section_start[index + 1]) ++index;
    return index;
}

void toggle_pause()
{
    if (!playback.paused) {
        playback.paused = true;
        playback.keep_next = true;
        if (settings.sound) music_pause();
        return;
    }
    playback.paused = false;
    playback.restart_pending = true;
    playback.restart_at = playback.shown;
    if (settings.sound) music_resume(playback.shown);
    show_position_for_a_while();
    playback.traced_from = playback.shown;
    playback.traces_left = 2;
}

// The clock, restarted where a seek or a resume put it; the frame time the
// parts step by goes on from before, not over the time the demo stood.
float clock_time()
{
    if (playback.restart_pending) {
        playback.clock_offset = playback.restart_at - timer_seconds();
        last_render_time = timer_seconds() - frame_delta();
        playback.restart_pending = false;
    }
    return timer_seconds() + playback.clock_offset;
}

void take_seek(float to)
{
    float t = std::max(to, section_start[0]);
    if (t >= section_start[SECTION_COUNT]) {
        request_quit(true);
        return;
    }
    bring_demo_to(t, playback.fps);
    if (settings.sound) music_seek(t);
    playback.restart_pending = true;
    playback.restart_at = t;
    // While paused the frame at t becomes the paused picture.
    if (playback.paused) playback.keep_next = true;
    playback.traced_from = t;
    playback.traces_left = playback.paused ? 0 : 2;
    show_position_for_a_while();
}

void trace_clocks(float t)
{
    if (!settings.sound || playback.traces_left == 0) return;
    if (t < playback.traced_from + TRACE_AFTER[playback.traces_left - 1]) return;
    music_trace_clock(t);
    --playback.traces_left;
}

}  // namespace

void playback_start(float start, float fps)
{
    playback = {};
    playback.live = true;
    playback.fps = fps;
    playback.restart_at = start;
    playback.shown = start;
    show_key_help();
}

void seek_demo(float t) { playback.requests.push_back({true, t}); }

// Where the next frame stands once the requests are taken.
static float requested_time()
{
    for (size_t i = playback.requests.size(); i-- > 0;)
        if (playback.requests[i].seek) return playback.requests[i].to;
    return playback.shown;
}

void playback_take_requests()
{
    const std::vector<Request> requests = std::move(playback.requests);
    playback.requests.clear();
    for (size_t i = 0; i < requests.size() && !quit_requested(); ++i) {
        // Of seeks one after the other only the last needs the parts brought there.
        const bool overtaken = i + 1 < requests.size() && requests[i + 1].seek;
        if (!requests[i].seek) toggle_pause();
        else if (!overtaken) take_seek(requests[i].to);
    }
}

bool playback_key(int key)
{
    if (!playback.live) return false;
    const float from = requested_time();
    const int section = shown_section();
    switch (key) {
    case KEY_SPACE: playback.requests.push_back({false, 0.0f}); break;
    case KEY_LEFT: seek_demo(from - SEEK_STEP); break;
    case KEY_RIGHT: seek_demo(from + SEEK_STEP); break;
    case KEY_PAGE_UP: seek_demo(section_start[std::max(section - 1, 0)]); break;
    case KEY_PAGE_DOWN: seek_demo(section_start[section + 1]); break;
    case KEY_HOME: seek_demo(section_start[0]); break;
    case 'f':
    case KEY_ALT_RETURN: toggle_fullscreen(); break;
    case 'h':
    case KEY_F1: show_key_help(); break;
    default: return false;
    }
    return true;
}

float playback_frame_time()
{
    const float t = clock_time();
    trace_clocks(t);
    return t;
}

void playback_frame_drawn(float t)
{
    playback.shown = t;
    playback.keep_next = false;
}

bool playback_holding() { return playback.paused && !playback.keep_next; }
bool playback_paused() { return playback.paused; }
float playback_shown_time() { return playback.shown; }
