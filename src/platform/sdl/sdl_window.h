// Inside the platform layer only: the SDL objects behind the one window.
#pragma once

#include <SDL.h>

extern SDL_Window* sdl_window;
extern SDL_GLContext sdl_context;
