#include "platform/main_loop.h"

// Blocks until pass returns false, then calls finish once.
void platform_main_loop(bool (*pass)(), void (*finish)())
{
    while (pass()) {
    }
    finish();
}
