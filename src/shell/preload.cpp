#include "shell/preload.h"

#include "shell/loading_screen.h"
#include "textures/font.h"
#include "textures/texture.h"

#include <cstdio>

int light_texture_base = 0;
int flare_texture_base = 0;
int font_texture_base = 0;

static const char* const flare_names[FLARE_TEXTURE_COUNT] = {
    "flare_normal.bmp", "flare_heavy.bmp", "flare_ray.bmp",    "flare_cheesy.bmp",
    "flare_fire1.bmp",  "flare_fire2.bmp", "flare_fire3.bmp",  "flare_fire4.bmp",
    "flare_particle.bmp", "lensflare.bmp",
};

void preload_shared_assets()
{
    loading_text("Loading textures...", false);
    light_texture_base = texture_count;
    for (int i = 1; i <= LIGHT_TEXTURE_COUNT; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "light%d.bmp", i);
        load_texture(name, false);
    }
    flare_texture_base = texture_count;
    for (const char* name : flare_names) load_texture(name, false);
    font_texture_base = texture_count;
    load_font("font.raw");
}
