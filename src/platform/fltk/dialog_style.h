// Looks shared by the launcher's windows.
#pragma once

#include <FL/Enumerations.H>

// The controls' font: a narrow sans-serif at 8 points, 11 pixels at 96 dots
// per inch. The dialog's layout is fixed in pixels, so the face matters;
// fontconfig picks the nearest sans-serif when it is not installed.
constexpr Fl_Font dialog_font = FL_FREE_FONT;
constexpr const char* dialog_font_face = "Liberation Sans";
constexpr Fl_Fontsize dialog_font_size = 11;
