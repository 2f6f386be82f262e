#include "support/preload_files.h"

#include "datakit/scenes/scenes.h"
#include "shell/preload.h"
#include "support/bmp_fixture.h"
#include "support/font_fixture.h"
#include "support/mdl_files.h"
#include "support/temp_dir.h"

#include <cstdio>

void write_preload_files(const TempDir& dir)
{
    BmpFixture bmp;
    bmp.width = 8;
    bmp.height = 8;
    for (int i = 0; i < 64; ++i) bmp.pixels.insert(bmp.pixels.end(), {200, 160, 40});
    std::vector<unsigned char> bytes = encode_bmp_fixture(bmp);
    for (const char* name : shared_texture_names) dir.write(name, bytes);
    dir.write("font.raw", make_block_font());
    write_preload_models(dir);
    write_part_files(dir);
}

void write_part_files(const TempDir& dir)
{
    // The makers size their scenes by the figures they are given.
    AssetSet assets;
    // The model has to be in the set before the maker runs. It is entry 0, so models becomes 1 and
    // the loop below writes what the maker added, not the model itself.
    assets.packed.push_back({"messiah.mdl", encode_mdl_fixture(numbered_mdl(512, 256))});
    size_t models = assets.packed.size();
    make_mirror_assets(&assets);
    for (size_t i = models; i < assets.packed.size(); ++i) dir.write(assets.packed[i].name, assets.packed[i].bytes);
}

void write_preload_models(const TempDir& dir)
{
    BmpFixture skin;
    skin.width = skin.height = 8;
    for (int i = 0; i < 64; ++i) skin.pixels.insert(skin.pixels.end(), {120, 110, 100});
    const struct {
        const char* name;
        const char* skin;
        int vertices;
    } preloaded_models[] = {
        {"messiah.mdl", "messiah.bmp", 512},
        {"father.mdl", "father.bmp", 64},
        {"wolfguy.mdl", "wolfguy.bmp", 64},
    };
    for (const auto& m : preloaded_models) {
        // Stored coordinates wrap at 256: vertex 300 of frame 3 becomes (3, 44, 47).
        dir.write(m.name, encode_mdl_fixture(numbered_mdl(m.vertices, 256)));
        dir.write(m.skin, encode_bmp_fixture(skin));
    }
}

std::string timing_lines(const std::vector<float>& times)
{
    std::string text;
    for (float seconds : times) {
        char line[32];
        // %g keeps six significant digits, so 0.1f comes out as "0.1" and not as its longer exact
        // value.
        std::snprintf(line, sizeof line, "%g\n", static_cast<double>(seconds));
        text += line;
    }
    return text;
}
