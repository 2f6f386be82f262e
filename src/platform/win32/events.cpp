/*
 * Turns window messages into PlatformEvents and hands them out one at a time, oldest first.
 * platform_poll_event fetches messages only while the queue is empty; dispatching one runs
 * karvel_window_proc, which may append to that queue. queue_event lets other code append to it
 * too.
 */
#include "platform/events.h"

#include "platform/win32/key_map.h"
#include "platform/win32/win32_window.h"

#include <deque>

static std::deque<PlatformEvent> waiting;
static POINT last_mouse = {0, 0};

void queue_event(const PlatformEvent& event) { waiting.push_back(event); }

static void queue(EventKind kind, int width, int height, int key) { queue_event({kind, width, height, key}); }

static void mouse_moved(WPARAM wparam, LPARAM lparam)
{
    // The casts keep the sign: left of the window's edge, 0xffff means -1, not 65535.
    const POINT at = {static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
    if (wparam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) queue(EVENT_MOUSE_DRAG, at.x - last_mouse.x, at.y - last_mouse.y, 0);
    // Stored with or without a button down, so a drag's first step counts from the pointer's last
    // place.
    last_mouse = at;
}

static int pressed_key(WPARAM wparam)
{
    const unsigned virtual_key = static_cast<unsigned>(wparam);
    // The top bit only marks a dead key; masked off, the plain character remains.
    const unsigned layout_char = MapVirtualKeyA(virtual_key, MAPVK_VK_TO_CHAR) & 0x7fffffff;
    return key_from_virtual_key(virtual_key, layout_char);
}

LRESULT CALLBACK karvel_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_SIZE:
        queue(EVENT_RESIZE, LOWORD(lparam), HIWORD(lparam), 0);
        return 0;
    case WM_CLOSE:
        queue(EVENT_CLOSE, 0, 0, 0);
        return 0;
    case WM_KEYDOWN:
        queue(EVENT_KEY_DOWN, 0, 0, pressed_key(wparam));
        return 0;
    case WM_SYSKEYDOWN:  // keys with Alt held
        // The other Alt keys go to Windows, which turns Alt+F4 into WM_CLOSE.
        if (wparam != VK_RETURN) return DefWindowProcA(window, message, wparam, lparam);
        queue(EVENT_KEY_DOWN, 0, 0, KEY_ALT_RETURN);
        return 0;
    case WM_MOUSEMOVE:
        mouse_moved(wparam, lparam);
        return 0;
    case WM_MOUSEWHEEL:
        // Whole notches: a delta of -240 arrives as -2.
        queue(EVENT_WHEEL, 0, 0, GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // OpenGL paints every pixel
    default:
        return DefWindowProcA(window, message, wparam, lparam);
    }
}

bool platform_poll_event(PlatformEvent* event)
{
    *event = {};
    MSG message;
    // A message may queue nothing, so this goes on until an event appears or no message is left.
    while (waiting.empty() && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (waiting.empty()) return false;
    *event = waiting.front();
    waiting.pop_front();
    return true;
}
