/*
 * Decodes an image file held in memory into tightly packed RGBA bytes, bottom row first. SDL_image
 * loads a surface, SDL converts it to one fixed layout, and the rows are then copied out in
 * reverse.
 */
#include "platform/image_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

bool platform_decode_image(const std::vector<unsigned char>& bytes, DecodedImage* image, std::string* error)
{
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands source over: IMG_Load_RW closes it, even when loading fails.
    SDL_Surface* loaded = source ? IMG_Load_RW(source, 1) : nullptr;
    // RGBA32 means the bytes lie in the order red, green, blue, alpha on any machine.
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) {
        *error = IMG_GetError();
        if (rgba) SDL_FreeSurface(rgba);
        return false;
    }
    image->width = rgba->w;
    image->height = rgba->h;
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    image->rgba.resize(row * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Of three rows, row 0 lands at 2 and row 2 at 0. The source steps by pitch, which may include
    // padding; the result has none.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image->rgba[row * static_cast<size_t>(rgba->h - 1 - y)],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}
