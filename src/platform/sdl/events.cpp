/*
 * Turns SDL's event queue into the program's own PlatformEvent values. platform_poll_event takes
 * events off the queue and hands them to translate, which either fills in the result or refuses;
 * refused events are dropped until one fits or the queue is empty. The event's fields are shared
 * between kinds, so key, width and height must be read according to kind.
 */
#include "platform/events.h"

#include "platform/sdl/sdl_window.h"

static int translate_key(SDL_Keycode sym)
{
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KEY_RETURN;
    case SDLK_ESCAPE: return KEY_ESCAPE;
    case SDLK_LEFT: return KEY_LEFT;
    case SDLK_RIGHT: return KEY_RIGHT;
    case SDLK_UP: return KEY_UP;
    case SDLK_DOWN: return KEY_DOWN;
    case SDLK_PAGEUP: return KEY_PAGE_UP;
    case SDLK_PAGEDOWN: return KEY_PAGE_DOWN;
    case SDLK_HOME: return KEY_HOME;
    case SDLK_END: return KEY_END;
    default: break;
    }
    // SDL's codes for printable keys equal their ASCII codes, so 32 to 126 pass unchanged. The A
    // key gives 97 with or without Shift, because the code names the key and not the typed
    // character.
    return (sym >= 32 && sym < 127) ? static_cast<int>(sym) : KEY_OTHER;
}

static bool translate(const SDL_Event& in, PlatformEvent* out)
{
    if (in.type == SDL_QUIT) {
        out->kind = EVENT_CLOSE;
        return true;
    }
    if (in.type == SDL_KEYDOWN) {
        out->kind = EVENT_KEY_DOWN;
        out->key = translate_key(in.key.keysym.sym);
        return true;
    }
    // state holds the pressed buttons, so motion without a button is dropped. The movement since
    // the last motion travels in width and height.
    if (in.type == SDL_MOUSEMOTION && in.motion.state != 0) {
        out->kind = EVENT_MOUSE_DRAG;
        out->width = in.motion.xrel;
        out->height = in.motion.yrel;
        return true;
    }
    if (in.type == SDL_MOUSEWHEEL && in.wheel.y != 0) {
        out->kind = EVENT_WHEEL;
        // A flipped wheel reports the opposite sign; turning it back makes positive mean away from
        // the user in both cases.
        out->key = in.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -in.wheel.y : in.wheel.y;
        return true;
    }
    if (in.type != SDL_WINDOWEVENT) return false;
    if (in.window.event == SDL_WINDOWEVENT_CLOSE) {
        out->kind = EVENT_CLOSE;
        return true;
    }
    if (in.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && sdl_window) {
        out->kind = EVENT_RESIZE;
        // The drawable size is in pixels, which can differ from the window's own units on a
        // high-density display.
        SDL_GL_GetDrawableSize(sdl_window, &out->width, &out->height);
        return true;
    }
    return false;
}

bool platform_poll_event(PlatformEvent* event)
{
    *event = {};
    SDL_Event in;
    while (SDL_PollEvent(&in))
        if (translate(in, event)) return true;
    return false;
}
