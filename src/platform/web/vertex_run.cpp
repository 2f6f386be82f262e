#include "platform/vertex_run.h"

#include "platform/web/gl_shims.h"
#include "platform/web/web_js.h"

// One draw from a vertex buffer with a shader of our own: the emulation
// would take every vertex as a call of its own and bake each highlight
// colour into a shader of its own, and its blend environment takes the
// vertex colour for the environment colour.
void platform_draw_run(GLenum mode, const RunVertex* vertices, int count)
{
    const TextureEnvironment& e = texture_environment;
    karvel_draw_run(static_cast<int>(mode), &vertices->x, count, e.texturing ? 1 : 0, e.blend ? 1 : 0, e.colour);
}
