// Which of the display's modes a full-screen run asks for.
#pragma once

#include "platform/display_mode.h"

// The index in modes of the mode with the wanted width, height and bits
// per pixel; among several, the one at the wanted refresh rate, else the
// fastest. -1 when the display has none of that size and depth.
int choose_display_mode(const DisplaySettings* modes, int count, const DisplaySettings& wanted);
