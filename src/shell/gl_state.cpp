/*
 * Sets the OpenGL defaults in one call, which needs a current context; fade_overlay, for one, puts
 * back the same blend, depth and texture settings.
 */
#include "shell/gl_state.h"

#include <GL/gl.h>

void set_default_gl_state()
{
    glDrawBuffer(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_POLYGON_SMOOTH);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glPointSize(3.0f);
    glLineWidth(2.0f);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
}
