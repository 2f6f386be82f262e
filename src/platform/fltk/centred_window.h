// Windows of the launcher open in the middle of the main screen.
#pragma once

#include <FL/Fl_Window.H>

#include <memory>

// A window of this client size, centred on the main screen's work area.
std::unique_ptr<Fl_Window> centred_window(int width, int height, const char* title);
