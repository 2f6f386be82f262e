#include "draw/gl11/gl11.h"

static GLenum gl_primitive(DrawPrimitive primitive)
{
    switch (primitive) {
    case DRAW_TRIANGLES: return GL_TRIANGLES;
    case DRAW_LINES: return GL_LINES;
    case DRAW_TRIANGLE_FAN: return GL_TRIANGLE_FAN;
    case DRAW_POLYGON: return GL_POLYGON;
    case DRAW_QUADS: return GL_QUADS;
    }
    return GL_TRIANGLES;
}

// Array elements between glBegin and glEnd: on Mesa's software driver
// glDrawArrays over client arrays costs far more per call (render_bench:
// 112 ms of processor time a frame against 17 ms), and both read the same
// arrays.
void gl11_draw(DrawPrimitive primitive, const DrawVertex* vertices, int count)
{
    const GLsizei stride = sizeof(DrawVertex);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, &vertices->x);
    glColorPointer(4, GL_FLOAT, stride, &vertices->r);
    glTexCoordPointer(2, GL_FLOAT, stride, &vertices->u);
    glBegin(gl_primitive(primitive));
    for (int i = 0; i < count; ++i) glArrayElement(i);
    glEnd();
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}
