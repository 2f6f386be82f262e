// The null backend: a platform that draws and plays nothing. It opens no
// window and no OpenGL context, shows no box, decodes no picture or sound;
// its files list what every backend provides, one interface header each.
// Tools and tests that need no window link it.
#include "platform/clock.h"

#include <chrono>

uint32_t platform_milliseconds()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}
