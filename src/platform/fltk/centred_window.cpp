/*
 * Centres a window by halving the work area's spare width and height from its origin.
 */
#include "platform/fltk/centred_window.h"

#include <FL/Fl.H>

std::unique_ptr<Fl_Window> centred_window(int width, int height, const char* title)
{
    int x = Fl::x() + (Fl::w() - width) / 2;
    int y = Fl::y() + (Fl::h() - height) / 2;
    return std::make_unique<Fl_Window>(x, y, width, height, title);
}
