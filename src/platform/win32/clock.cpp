#include "platform/clock.h"

#include <windows.h>

// The performance counter, in milliseconds: finer and steadier than the
// multimedia timer, and wrapping the same way at 2^32.
uint32_t platform_milliseconds()
{
    static LARGE_INTEGER frequency = {};
    if (frequency.QuadPart == 0) QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const long long whole = now.QuadPart / frequency.QuadPart;
    const long long part = now.QuadPart % frequency.QuadPart;
    return static_cast<uint32_t>(whole * 1000 + part * 1000 / frequency.QuadPart);
}

void platform_sleep(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }
