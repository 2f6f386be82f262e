/*
 * Holds the run's single settings object and the accessors for its picture size.
 */
#include "shell/settings.h"

RunSettings settings;

int screen_width() { return settings.width; }
int screen_height() { return settings.height; }

void set_screen_size(int width, int height)
{
    settings.width = width;
    settings.height = height;
}
