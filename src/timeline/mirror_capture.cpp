#include "render/render_scene.h"
#include "shell/frame.h"
#include "timeline/transitions.h"

#include <GL/gl.h>

void capture_mirror(Scene* scene, float local_time, int mirror_texture)
{
    set_viewport_size(128, 128);
    render_scene(scene, false, local_time, true);
    glFinish();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(mirror_texture));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glReadBuffer(GL_BACK);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, 128, 128, 0);
}
