#include "platform/vertex_run.h"

// Array elements between glBegin and glEnd: on Mesa's software driver
// glDrawArrays over client arrays costs far more per call (render_bench:
// 112 ms of processor time a frame against 17 ms), and both read the same
// arrays.
void platform_draw_run(GLenum mode, const RunVertex* vertices, int count)
{
    const GLsizei stride = sizeof(RunVertex);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, &vertices->x);
    glColorPointer(4, GL_FLOAT, stride, &vertices->r);
    glTexCoordPointer(2, GL_FLOAT, stride, &vertices->u);
    glBegin(mode);
    for (int i = 0; i < count; ++i) glArrayElement(i);
    glEnd();
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}
