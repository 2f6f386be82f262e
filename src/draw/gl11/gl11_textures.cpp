/*
 * Loads and adjusts 2D textures in fixed-function OpenGL. The parameter and image calls act on the
 * texture currently bound, so each entry binds its id first and leaves it bound on return.
 */
#include "draw/gl11/gl11.h"

static void bind(int id) { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(id)); }

static void set_wrap(DrawWrap wrap)
{
    const GLint mode = wrap == DRAW_REPEAT ? GL_REPEAT : GL_CLAMP;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

static void set_filters(DrawFilter minify, DrawFilter magnify)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify == DRAW_NEAREST ? GL_NEAREST : GL_LINEAR);
    // Neither choice uses mipmaps: only level 0 is filled here, and GL's default minifying filter
    // would treat such a texture as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify == DRAW_NEAREST ? GL_NEAREST : GL_LINEAR);
}

void gl11_upload_texture(int id, int width, int height, const uint8_t* rgba, DrawWrap wrap)
{
    bind(id);
    set_wrap(wrap);
    set_filters(DRAW_LINEAR, DRAW_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void gl11_texture_wrap(int id, DrawWrap wrap)
{
    bind(id);
    set_wrap(wrap);
}

void gl11_texture_filters(int id, DrawFilter minify, DrawFilter magnify)
{
    bind(id);
    set_filters(minify, magnify);
}

void gl11_copy_frame(int id, int x, int y, int width, int height, bool into)
{
    bind(id);
    glReadBuffer(GL_BACK);
    // Copying into the texture needs storage already there that holds width x height from its
    // corner; the other branch allocates new storage, without alpha.
    if (into) glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
    else glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, x, y, width, height, 0);
}
