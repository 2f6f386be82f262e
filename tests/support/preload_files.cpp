#include "support/preload_files.h"

#include "support/bmp_fixture.h"
#include "support/font_fixture.h"
#include "support/temp_dir.h"

#include <cstdio>

static const char* const preloaded_bmps[] = {
    "light1.bmp",       "light2.bmp",      "light3.bmp",         "light4.bmp",    "light5.bmp",
    "light6.bmp",       "light7.bmp",      "flare_normal.bmp",   "flare_heavy.bmp", "flare_ray.bmp",
    "flare_cheesy.bmp", "flare_fire1.bmp", "flare_fire2.bmp",    "flare_fire3.bmp", "flare_fire4.bmp",
    "flare_particle.bmp", "lensflare.bmp",
};

void write_preload_files(const TempDir& dir)
{
    BmpFixture bmp;
    bmp.width = 8;
    bmp.height = 8;
    for (int i = 0; i < 64; ++i) bmp.pixels.insert(bmp.pixels.end(), {200, 160, 40});
    std::vector<unsigned char> bytes = encode_bmp_fixture(bmp);
    for (const char* name : preloaded_bmps) dir.write(name, bytes);
    dir.write("font.raw", make_block_font());
}

std::string timing_lines(const std::vector<float>& times)
{
    std::string text;
    for (float seconds : times) {
        char line[32];
        std::snprintf(line, sizeof line, "%g\n", static_cast<double>(seconds));
        text += line;
    }
    return text;
}
