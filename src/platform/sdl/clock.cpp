/*
 * Reads SDL's millisecond counter, which wraps after about 49 days.
 */
#include "platform/clock.h"

#include <SDL.h>

uint32_t platform_milliseconds() { return SDL_GetTicks(); }
