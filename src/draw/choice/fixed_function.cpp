// The choice of a build with the fixed-function backend alone (Windows).
#include "draw/draw_backend.h"

const DrawBackend* draw_chosen_backend() { return &gl11_backend; }
