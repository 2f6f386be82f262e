// The assets several demo parts share, loaded once at start-up with fixed
// texture ids: glows 0-6, flares 7-16, glyphs 17-112.
#pragma once

extern int light_texture_base;
extern int flare_texture_base;
extern int font_texture_base;

enum {
    LIGHT_TEXTURE_COUNT = 7,
    FLARE_TEXTURE_COUNT = 10,
    SHARED_TEXTURE_COUNT = LIGHT_TEXTURE_COUNT + FLARE_TEXTURE_COUNT,
};

// The shared texture files in load order: the glows, then the flares.
extern const char* const shared_texture_names[SHARED_TEXTURE_COUNT];

void preload_shared_assets();
