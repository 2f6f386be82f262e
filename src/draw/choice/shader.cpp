// The choice of a build with the shader backend alone (the browser).
#include "draw/draw_backend.h"

const DrawBackend* draw_chosen_backend() { return &gles2_backend; }
