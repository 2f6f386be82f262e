// Asks a window to close the way a window manager does: a WM_DELETE_WINDOW
// client message, sent over the X protocol itself (xdotool cannot send
// one, and its windowclose destroys the window outright).
#pragma once

#include <string>

// The window on the local display named by DISPLAY. False with the reason
// in error when the display cannot be reached.
bool send_close_request(unsigned long window, std::string* error);
