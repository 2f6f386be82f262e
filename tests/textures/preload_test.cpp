#include "models/model.h"
#include "shell/preload.h"
#include "support/bmp_fixture.h"
#include "support/font_fixture.h"
#include "support/gl_context.h"
#include "support/preload_files.h"
#include "support/process.h"
#include "textures/texture_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The shared textures in load order: glows, then flares.
const char* const shared_names[] = {
    "light1.bmp",       "light2.bmp",      "light3.bmp",      "light4.bmp",        "light5.bmp",
    "light6.bmp",       "light7.bmp",      "flare_normal.bmp", "flare_heavy.bmp",  "flare_ray.bmp",
    "flare_cheesy.bmp", "flare_fire1.bmp", "flare_fire2.bmp", "flare_fire3.bmp",   "flare_fire4.bmp",
    "flare_particle.bmp", "lensflare.bmp",
};

// A 4 x 4 picture in one colour.
std::vector<unsigned char> plain_bmp(unsigned char red)
{
    BmpFixture bmp;
    bmp.width = bmp.height = 4;
    for (int p = 0; p < 16; ++p) bmp.pixels.insert(bmp.pixels.end(), {red, 1, 2});
    return encode_bmp_fixture(bmp);
}

// The red channel of each shared texture is 10 + its place in the list.
void write_shared_assets(const TempDir& dir)
{
    for (int i = 0; i < 17; ++i) dir.write(shared_names[i], plain_bmp(static_cast<unsigned char>(10 + i)));
    dir.write("font.raw", make_block_font());
    write_preload_models(dir);
    write_part_files(dir);
    dir.write("part.bmp", plain_bmp(99));
}

struct Preload : EmptyTextureTable {
    void SetUp() override
    {
        EmptyTextureTable::SetUp();
        write_shared_assets(dir);
    }
};

// Glows, flares and glyphs take ids 0 to 112; the three model skins follow.
TEST_F(Preload, SharedAssetsTakeTheFirst116Ids)
{
    REQUIRE_GL(640, 480);
    preload_shared_assets();
    EXPECT_EQ(texture_count, 116);
    EXPECT_EQ(light_texture_base, 0);
    EXPECT_EQ(flare_texture_base, 7);
    EXPECT_EQ(font_texture_base, 17);
    for (int id = 0; id < 17; ++id) EXPECT_EQ(textures[id].pixels[0], 10 + id) << shared_names[id];
    EXPECT_EQ(find_texture("messiah.bmp", true), 113);
    EXPECT_EQ(find_texture("wolfguy.bmp", true), 115);
    EXPECT_EQ(find_texture("part.bmp", true), 116);
    free_model_table();
}

// Only the father's template is narrowed; its frames are not touched.
TEST_F(Preload, ThreeModelsAndTheFathersNarrowerSkin)
{
    REQUIRE_GL(640, 480);
    preload_shared_assets();
    ASSERT_EQ(model_count, 3);
    EXPECT_EQ(model_capacity, 3);
    EXPECT_STREQ(models[0].name, "messiah.mdl");
    EXPECT_STREQ(models[1].name, "father.mdl");
    EXPECT_STREQ(models[2].name, "wolfguy.mdl");
    // Vertex 5 has s = 5 on a skin 8 wide.
    EXPECT_FLOAT_EQ(models[0].vertices[5].uv[0], 0.625f);
    EXPECT_FLOAT_EQ(models[1].vertices[5].uv[0], 0.5f);
    EXPECT_FLOAT_EQ(models[2].vertices[5].uv[0], 0.625f);
    EXPECT_FLOAT_EQ(models[1].vertices[5].uv[1], models[0].vertices[5].uv[1]);
    free_model_table();
}

// Started at the end of its timeline, the demo still opens its window,
// preloads and sets up every part (each logs its scene's counts) before it
// ends without error.
TEST_F(Preload, DemoStartsAndEndsAtTheLastSection)
{
    REQUIRE_GL(640, 480);
    std::string timing;
    for (int i = 0; i <= 17; ++i) timing += std::to_string(i) + "\n";
    dir.write("timing.dat", timing);
    ProcessOptions options;
    options.directory = dir.path;
    options.environment = {"KARVEL_UNATTENDED=yes"};
    options.timeout_seconds = 60;
    ProcessResult run = run_process(KARVEL_BIN, {"window", "stat", "nosound", "pos17"}, options);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    const std::string log = dir.read("PLX_Karvel.log");
    EXPECT_NE(log.find("640x480x"), std::string::npos) << log;
    EXPECT_NE(log.find(" ver "), std::string::npos) << log;
    for (const char* part : {"intro", "3dstest", "wobbel", "gang", "oil", "greez", "tunnel", "water", "father",
                             "spider", "sofa"}) {
        int meshes = 0, cameras = -1;
        const size_t at = log.find(std::string(part) + ": meshes ");
        ASSERT_NE(at, std::string::npos) << part << " logged nothing:\n" << log;
        EXPECT_EQ(std::sscanf(log.c_str() + at + std::strlen(part), ": meshes %d", &meshes), 1);
        EXPECT_GT(meshes, 0) << part;
        const size_t cams = log.find(std::string(part) + ": cams ", at);
        ASSERT_NE(cams, std::string::npos) << part << "'s counts end early:\n" << log;
        EXPECT_EQ(std::sscanf(log.c_str() + cams + std::strlen(part), ": cams %d", &cameras), 1);
        EXPECT_GE(cameras, 0) << part;
    }
}

}  // namespace
