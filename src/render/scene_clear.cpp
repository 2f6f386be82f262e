#include "render/scene_clear.h"

#include "render/camera_view.h"
#include "render/faces.h"
#include "shell/frame.h"
#include "shell/settings.h"

#include <GL/gl.h>

void apply_fog(const Scene* scene)
{
    if (!(scene->face_flags & FACE_FOG)) {
        glDisable(GL_FOG);
        return;
    }
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_EXP2);
    glFogf(GL_FOG_DENSITY, scene->fog_density);
    glFogfv(GL_FOG_COLOR, scene->fog_color);
}

// A polygon at half the far distance that fills a viewport of the screen's
// aspect; depth-tested and written like any face.
static void draw_backdrop(const Scene* scene, const Camera* camera)
{
    const float t = projection_scale(camera->fov);
    const float aspect = static_cast<float>(screen_width()) / static_cast<float>(screen_height());
    const float x = aspect / (2.0f * t), y = 1.0f / (2.0f * t);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(scene->background_texture));
    glBegin(GL_POLYGON);
    glColor4f(1.0f, 1.0f, 1.0f, camera->fade);
    glTexCoord2f(0.0f, 0.0f), glVertex3f(-x, -y, -0.5f);
    glTexCoord2f(1.0f, 0.0f), glVertex3f(x, -y, -0.5f);
    glTexCoord2f(1.0f, 1.0f), glVertex3f(x, y, -0.5f);
    glTexCoord2f(0.0f, 1.0f), glVertex3f(-x, y, -0.5f);
    glEnd();
}

// The overlay is given in device coordinates, so the projection is the
// identity while it is drawn.
static void draw_trail(float trail, const float projection[16])
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    fade_overlay(trail - 1.0f);
    glLoadMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
}

void start_frame(const Scene* scene, const Camera* camera, const float projection[16])
{
    if (scene->background_texture != -1) {
        glClear(GL_DEPTH_BUFFER_BIT);
        draw_backdrop(scene, camera);
    } else if (scene->trail != 0.0f) {
        draw_trail(scene->trail, projection);
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        const bool fog = scene->face_flags & FACE_FOG;
        glClearColor(fog ? scene->fog_color[0] : 0.0f, fog ? scene->fog_color[1] : 0.0f,
                     fog ? scene->fog_color[2] : 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}
