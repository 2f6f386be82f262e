/*
 * Draws each glow and flare, encodes it and appends it to the asset set's packed list. The order
 * of the calls becomes the order of the entries, and the names must stay the ones the sheet
 * command looks up.
 */
#include "datakit/textures/textures.h"

#include "datakit/textures/texture_drawings.h"

#include <string>

static void add(AssetSet* assets, const std::string& name, const RgbImage& image)
{
    assets->packed.push_back(PackedFile{name, encode_bmp_24(image)});
}

void make_textures(AssetSet* assets)
{
    for (int colour = 1; colour <= 7; ++colour) add(assets, "light" + std::to_string(colour) + ".bmp", draw_glow(colour));
    add(assets, "flare_normal.bmp", draw_flare_normal());
    add(assets, "flare_heavy.bmp", draw_flare_heavy());
    add(assets, "flare_ray.bmp", draw_flare_ray());
    add(assets, "flare_cheesy.bmp", draw_flare_cheesy());
    for (int number = 1; number <= 4; ++number)
        add(assets, "flare_fire" + std::to_string(number) + ".bmp", draw_flare_fire(number));
    add(assets, "flare_particle.bmp", draw_flare_particle());
    add(assets, "lensflare.bmp", draw_lens_ghost());
}
