// Textures by the caller's ids, each with an OpenGL name of its own. WebGL 1
// repeats only textures whose sides are powers of two; others are clamped
// there (a repeating one would sample black).
#include "draw/gles2/es2_state.h"
#include "draw/gles2/gles2.h"

#include <cstring>
#include <vector>

struct TextureRecord {
    GLuint name;
    bool alpha;       // RGBA; a copy of the frame is RGB
    bool npot;        // a side is not a power of two
};

static std::vector<TextureRecord> textures;
static int npot_repeats = -1;   // the context repeats any texture: 1, or only powers of two: 0; -1 not asked

void gles2_forget_textures()
{
    textures.clear();
    npot_repeats = -1;
}

static TextureRecord* record(int id)
{
    if (id >= static_cast<int>(textures.size())) textures.resize(static_cast<size_t>(id) + 1, {0, true, false});
    TextureRecord* t = &textures[static_cast<size_t>(id)];
    if (!t->name) es2.GenTextures(1, &t->name);
    return t;
}

GLuint gles2_texture_name(int id) { return record(id)->name; }

bool gles2_texture_has_alpha(int id) { return record(id)->alpha; }

static bool repeats_any_size()
{
    if (npot_repeats < 0) {
        const char* version = reinterpret_cast<const char*>(es2.GetString(GL_VERSION));
        const char* extensions = reinterpret_cast<const char*>(es2.GetString(GL_EXTENSIONS));
        const bool es3 = version && std::strncmp(version, "OpenGL ES 3", 11) == 0;
        npot_repeats = es3 || (extensions && std::strstr(extensions, "GL_OES_texture_npot")) ? 1 : 0;
    }
    return npot_repeats == 1;
}

static TextureRecord* bind(int id)
{
    gles2_begin();
    TextureRecord* t = record(id);
    es2.ActiveTexture(GL_TEXTURE0);
    es2_bind_texture(t->name);
    return t;
}

static void set_wrap(const TextureRecord* t, DrawWrap wrap)
{
    const bool repeat = wrap == DRAW_REPEAT && (!t->npot || repeats_any_size());
    const GLint mode = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

static void set_filters(DrawFilter minify, DrawFilter magnify)
{
    es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify == DRAW_NEAREST ? GL_NEAREST : GL_LINEAR);
    es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify == DRAW_NEAREST ? GL_NEAREST : GL_LINEAR);
}

static bool power_of_two(int n) { return n > 0 && (n & (n - 1)) == 0; }

void gles2_upload_texture(int id, int width, int height, const uint8_t* rgba, DrawWrap wrap)
{
    TextureRecord* t = bind(id);
    t->alpha = true;
    t->npot = !power_of_two(width) || !power_of_two(height);
    set_wrap(t, wrap);
    set_filters(DRAW_LINEAR, DRAW_LINEAR);
    es2.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    es2.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void gles2_texture_wrap(int id, DrawWrap wrap) { set_wrap(bind(id), wrap); }

void gles2_texture_filters(int id, DrawFilter minify, DrawFilter magnify)
{
    bind(id);
    set_filters(minify, magnify);
}

void gles2_copy_frame(int id, int x, int y, int width, int height, bool into)
{
    TextureRecord* t = bind(id);
    if (into) {
        es2.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
        return;
    }
    t->alpha = false;
    t->npot = !power_of_two(width) || !power_of_two(height);
    es2.CopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, x, y, width, height, 0);
}
