/*
 * Fills the es2 table by expanding the function list into one lookup per entry, stopping at the
 * first name the platform cannot supply.
 */
#include "draw/gles2/es2_functions.h"

#include "platform/gl_window.h"

#include <cstdio>

Es2Functions es2 = {};

template <class Function>
static bool look_up(Function* function, const char* name, char* missing, int room)
{
    *function = reinterpret_cast<Function>(platform_gl_function(name));
    if (*function) return true;
    std::snprintf(missing, static_cast<size_t>(room), "%s", name);
    return false;
}

bool load_es2_functions(char* missing, int room)
{
// For DrawArrays this fills es2.DrawArrays from the name "glDrawArrays".
#define ES2_LOOK_UP(type, name) \
    if (!look_up(&es2.name, "gl" #name, missing, room)) return false;
    ES2_FUNCTIONS(ES2_LOOK_UP)
#undef ES2_LOOK_UP
    return true;
}
