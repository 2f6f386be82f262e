/*
 * Reads DISPLAY from the environment; an empty value counts as unset.
 */
#include "support/display.h"

#include <cstdlib>

bool have_display()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}
