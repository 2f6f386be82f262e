// Inside the Win32 platform layer only: the objects behind the one window.
#pragma once

#include "platform/events.h"

#include <windows.h>

extern HWND win32_window;
extern HDC win32_dc;
extern HGLRC win32_context;

// The window procedure queues what the program asks for with
// platform_poll_event.
void queue_event(const PlatformEvent& event);
LRESULT CALLBACK karvel_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Remembers the text of the last failure for platform_error.
void set_platform_error(const char* what);
