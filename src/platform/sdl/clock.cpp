#include "platform/clock.h"

#include <SDL.h>

uint32_t platform_milliseconds() { return SDL_GetTicks(); }

void platform_sleep(int milliseconds) { SDL_Delay(static_cast<Uint32>(milliseconds)); }
