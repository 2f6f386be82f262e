/*
 * Renders one line of text in white and keeps only its alpha as coverage, one byte per pixel. The
 * font is opened and closed within each call, while SDL_ttf stays initialised for later ones. A
 * failed call leaves the bitmap empty, as out is filled only after the last check.
 */
#include "platform/text_bitmap.h"

#include <SDL_ttf.h>

#include <cstdlib>

static const char* const regular_paths[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
};
static const char* const bold_paths[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
};

// KARVEL_FONT replaces the regular face only, and if it fails to open, the fixed paths are not
// tried.
static TTF_Font* open_font(int pixel_size, bool bold)
{
    const char* chosen = std::getenv("KARVEL_FONT");
    if (chosen && *chosen && !bold) return TTF_OpenFont(chosen, pixel_size);
    for (const char* path : bold ? bold_paths : regular_paths)
        if (TTF_Font* opened = TTF_OpenFont(path, pixel_size)) return opened;
    return nullptr;
}

bool platform_text_bitmap(const char* text, int pixel_size, bool bold, TextBitmap* out)
{
    *out = TextBitmap{};
    if (!text || !*text || pixel_size <= 0) return false;
    if (!TTF_WasInit() && TTF_Init() != 0) return false;
    TTF_Font* face = open_font(pixel_size, bold);
    if (!face) return false;
    SDL_Color white = {255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(face, text, white);
    TTF_CloseFont(face);
    if (!rendered) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return false;
    out->width = rgba->w;
    out->height = rgba->h;
    out->coverage.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are pitch bytes apart, which can exceed 4 * w. In an image 10 pixels wide, x 3 of
        // row 2 reads byte 15 of that row into coverage[23].
        const unsigned char* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) out->coverage[static_cast<size_t>(y * rgba->w + x)] = row[4 * x + 3];
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}
