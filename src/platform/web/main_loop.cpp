#include "platform/main_loop.h"

#include "platform/web/web_js.h"
#include "shell/settings.h"
#include "timeline/timing.h"

#include <emscripten.h>

static bool (*loop_pass)() = nullptr;
static void (*loop_finish)() = nullptr;

static void animation_frame()
{
    if (loop_pass()) return;
    emscripten_cancel_main_loop();
    // The page says how long the demo is when the start lay past its end.
    const double end = section_start_count >= TIMING_ENTRIES ? section_start[TIMING_ENTRIES - 1] : 0.0;
    loop_finish();
    karvel_demo_ended(end, settings.start_offset);
}

// One pass per animation frame; this call does not return to its caller.
void platform_main_loop(bool (*pass)(), void (*finish)())
{
    loop_pass = pass;
    loop_finish = finish;
    emscripten_set_main_loop(animation_frame, 0, 1);
}
