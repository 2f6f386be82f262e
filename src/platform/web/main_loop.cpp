#include "platform/main_loop.h"

#include "platform/web/web_js.h"

#include <emscripten.h>

static bool (*loop_pass)() = nullptr;
static void (*loop_finish)() = nullptr;

static void animation_frame()
{
    if (loop_pass()) return;
    emscripten_cancel_main_loop();
    loop_finish();
    karvel_demo_ended();
}

// One pass per animation frame; this call does not return to its caller.
void platform_main_loop(bool (*pass)(), void (*finish)())
{
    loop_pass = pass;
    loop_finish = finish;
    emscripten_set_main_loop(animation_frame, 0, 1);
}
