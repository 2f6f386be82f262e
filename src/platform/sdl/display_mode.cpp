#include "platform/display_mode.h"

#include "platform/sdl/sdl_window.h"

#include <atomic>

// Set once the mode is switched; cleared by whichever thread puts it back
// (the main thread at the end, or the thread that ends the demo on a signal).
static std::atomic<bool> mode_changed{false};

static int mode_bits(Uint32 format)
{
    return static_cast<int>(SDL_BITSPERPIXEL(format));
}

// 32 bits per pixel is how 24-bit colour with a padding byte is counted.
static bool bits_match(Uint32 format, int bits)
{
    if (mode_bits(format) == bits) return true;
    return bits == 32 && SDL_BYTESPERPIXEL(format) == 4;
}

bool platform_desktop_mode(DisplaySettings* settings)
{
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
    *settings = {mode.w, mode.h, mode_bits(mode.format), mode.refresh_rate};
    return true;
}

static bool find_mode(const DisplaySettings* wanted, SDL_DisplayMode* found)
{
    bool any = false;
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
        if (mode.w != wanted->width || mode.h != wanted->height) continue;
        if (!bits_match(mode.format, wanted->bits)) continue;
        if (!any || mode.refresh_rate == wanted->refresh) *found = mode;
        any = true;
    }
    return any;
}

DisplayChange platform_change_display_mode(const DisplaySettings* settings)
{
    SDL_DisplayMode mode;
    if (!sdl_window || !find_mode(settings, &mode)) return DISPLAY_CHANGE_BADMODE;
    if (SDL_SetWindowDisplayMode(sdl_window, &mode) != 0) return DISPLAY_CHANGE_FAILED;
    if (SDL_SetWindowFullscreen(sdl_window, SDL_WINDOW_FULLSCREEN) != 0) return DISPLAY_CHANGE_FAILED;
    mode_changed = true;
    return DISPLAY_CHANGE_SUCCESSFUL;
}

void platform_restore_display_mode()
{
    if (!mode_changed.exchange(false)) return;
    if (sdl_window) SDL_SetWindowFullscreen(sdl_window, 0);
}

void platform_show_cursor(bool show)
{
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}
