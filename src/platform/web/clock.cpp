/*
 * Wraps whole milliseconds at 2^32 before the cast, which is undefined for larger doubles.
 */
#include "platform/clock.h"

#include "platform/web/web_js.h"

#include <cmath>

uint32_t platform_milliseconds()
{
    return static_cast<uint32_t>(std::fmod(std::floor(karvel_now_ms()), 4294967296.0));
}

void platform_sleep(int) {}
