// The desktop's choice: the fixed-function backend, or the shader backend
// on an OpenGL ES 2 context when KARVEL_DRAW is "shader".
#include "draw/draw_backend.h"

#include <cstdlib>
#include <cstring>

const DrawBackend* draw_chosen_backend()
{
    const char* chosen = std::getenv("KARVEL_DRAW");
    return chosen && std::strcmp(chosen, "shader") == 0 ? &gles2_backend : &gl11_backend;
}
