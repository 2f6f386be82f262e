#include "platform/screen_text.h"

#include "platform/picture_scale.h"
#include "platform/sdl/sdl_window.h"

#include <GL/gl.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

static TTF_Font* font = nullptr;

static const char* const font_paths[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
};

static TTF_Font* open_fitting(const char* path, int line_height)
{
    for (int size = line_height; size > 4; --size) {
        TTF_Font* candidate = TTF_OpenFont(path, size);
        if (!candidate) return nullptr;
        if (TTF_FontHeight(candidate) <= line_height) return candidate;
        TTF_CloseFont(candidate);
    }
    return nullptr;
}

bool platform_open_screen_font(int line_height)
{
    if (font) return true;
    if (!TTF_WasInit() && TTF_Init() != 0) return false;
    const char* chosen = std::getenv("KARVEL_FONT");
    if (chosen && *chosen) font = open_fitting(chosen, line_height);
    for (const char* path : font_paths)
        if (!font) font = open_fitting(path, line_height);
    if (!font) std::fprintf(stderr, "Liberation Sans not found: the loading screen stays blank\n");
    return font != nullptr;
}

void platform_close_screen_font()
{
    if (font) TTF_CloseFont(font);
    font = nullptr;
}

// glDrawPixels into the front buffer, top-down rows, with every fragment
// operation that could touch the pixels switched off; where the picture is
// shown scaled up, the text is too.
static void draw_pixels_front(const SDL_Surface* image, int x, int y)
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(sdl_window, &width, &height);
    if (width <= 0 || height <= 0) return;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_PIXEL_MODE_BIT | GL_VIEWPORT_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    const GLenum off[] = {GL_DEPTH_TEST, GL_TEXTURE_2D, GL_BLEND, GL_STENCIL_TEST, GL_FOG,
                          GL_LIGHTING, GL_ALPHA_TEST, GL_SCISSOR_TEST, GL_DITHER};
    for (GLenum cap : off) glDisable(cap);
    glViewport(0, 0, width, height);
    glDrawBuffer(GL_FRONT);
    const ShownPoint at = platform_shown_point(x, y);
    glRasterPos2f(-1.0f + 2.0f * at.x / static_cast<float>(width), 1.0f - 2.0f * at.y / static_cast<float>(height));
    glPixelZoom(at.zoom, -at.zoom);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, image->pitch / 4);
    glDrawPixels(image->w, image->h, GL_RGBA, GL_UNSIGNED_BYTE, image->pixels);
    glFlush();
    glPopClientAttrib();
    glPopAttrib();
}

void platform_draw_screen_text(const char* text, int x, int y, bool lit)
{
    if (!font || !sdl_window || !text || !*text) return;
    SDL_Color ink = lit ? SDL_Color{255, 255, 255, 255} : SDL_Color{0, 0, 0, 255};
    SDL_Surface* shaded = TTF_RenderUTF8_Shaded(font, text, ink, SDL_Color{0, 0, 0, 255});
    if (!shaded) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(shaded);
    if (!rgba) return;
    draw_pixels_front(rgba, x, y);
    SDL_FreeSurface(rgba);
}
