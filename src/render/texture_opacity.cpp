/*
 * Answers whether a texture is fully opaque and remembers the answer per texture id, so that the
 * texels are scanned again only when the id's pixel pointer changes.
 */
#include "render/texture_opacity.h"

#include "textures/texture.h"

#include <vector>

// Per texture id: the pixels last looked at and what they said.
struct Opacity {
    const uint8_t* pixels;
    bool opaque;
};

static std::vector<Opacity> opacity;

static bool all_alpha_full(const Texture* texture)
{
    const size_t count = static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height);
    for (size_t i = 0; i < count; ++i)
        if (texture->pixels[i * 4 + 3] != 255) return false;
    return true;
}

bool texture_opaque(int id)
{
    if (id < 0 || id >= MAX_TEXTURES || id >= texture_count) return false;
    const Texture* texture = &textures[id];
    if (!texture->pixels || texture->width <= 0 || texture->height <= 0) return false;
    // New entries hold a null pointer, which never matches the non-null pixels checked above, so
    // the first question about an id scans its texels.
    if (opacity.size() <= static_cast<size_t>(id)) opacity.resize(static_cast<size_t>(id) + 1, {nullptr, false});
    Opacity& known = opacity[static_cast<size_t>(id)];
    if (known.pixels != texture->pixels) known = {texture->pixels, all_alpha_full(texture)};
    return known.opaque;
}
