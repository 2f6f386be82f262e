// The millisecond clock. It counts from an arbitrary start and wraps
// around after 2^32 milliseconds (49.7 days).
#pragma once

#include <cstdint>

uint32_t platform_milliseconds();
// Gives the processor back for about this long. In a browser, whose
// animation frames pace the loop, it returns at once.
void platform_sleep(int milliseconds);
