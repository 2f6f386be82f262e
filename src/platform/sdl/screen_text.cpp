/*
 * Draws single lines of text straight onto the front buffer from one shared font.
 * platform_open_screen_font must have succeeded before platform_draw_screen_text shows anything;
 * the draw call renders the text to a surface, converts it and hands it to draw_pixels_front.
 * Without a font or a window the draw call does nothing.
 */
#include "platform/screen_text.h"

#include "draw/draw.h"
#include "platform/picture_scale.h"
#include "platform/sdl/sdl_window.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

static TTF_Font* font = nullptr;

static const char* const font_paths[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
};

// Steps the size down from line_height until the font's full height fits, because that height can
// exceed the nominal size. A line_height of 12 tries 12, 11 and so on down to 5; one of 4 or less
// opens nothing.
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
    // An open font is kept, whatever line_height a later call passes.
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

// Onto the front buffer, top-down rows, with every fragment operation that
// could touch the pixels switched off; where the picture is shown scaled
// up, the text is too.
static void draw_pixels_front(const SDL_Surface* image, int x, int y)
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(sdl_window, &width, &height);
    if (width <= 0 || height <= 0) return;
    const ShownPoint at = platform_shown_point(x, y);
    const DrawScreenPicture picture = {image->pixels, image->w, image->h, image->pitch, at.x, at.y, at.zoom,
                                       width, height};
    draw_picture_on_front(&picture);
}

void platform_draw_screen_text(const char* text, int x, int y, bool lit)
{
    if (!font || !sdl_window || !text || !*text) return;
    // Unlit text is black on black, so repeating a lit line unlit paints over it.
    SDL_Color ink = lit ? SDL_Color{255, 255, 255, 255} : SDL_Color{0, 0, 0, 255};
    SDL_Surface* shaded = TTF_RenderUTF8_Shaded(font, text, ink, SDL_Color{0, 0, 0, 255});
    if (!shaded) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(shaded);
    if (!rgba) return;
    draw_pixels_front(rgba, x, y);
    SDL_FreeSurface(rgba);
}
