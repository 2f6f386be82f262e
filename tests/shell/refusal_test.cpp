// The readers' in-memory entry points with a fatal-error handler that
// throws, as a fuzzer or a tool uses them: damaged bytes are refused with
// the reader's message and leave nothing allocated behind (the sanitizer
// build checks leaks); intact bytes load without an OpenGL context.
#include "archive/archive.h"
#include "models/model.h"
#include "scene/scene_loader.h"
#include "shell/log.h"
#include "support/bmp_fixture.h"
#include "support/font_fixture.h"
#include "support/mdl_files.h"
#include "support/temp_dir.h"
#include "support/throwing_readers.h"
#include "textures/font.h"
#include "textures/texture.h"
#include "timeline/timing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

typedef std::vector<unsigned char> Bytes;


struct InMemoryReaders : ThrowingReaders {};

Bytes bmp_of_bits(int bits)
{
    BmpFixture bmp;
    bmp.width = 4, bmp.height = 1, bmp.bits = 24;
    bmp.pixels.assign(12, 200);
    Bytes file = encode_bmp_fixture(bmp);
    file[28] = static_cast<unsigned char>(bits);
    return file;
}

// Containers inside containers, one level deeper than the reader allows.
Bytes nested_chunks(int depth)
{
    Bytes file;
    for (int level = 0; level < depth; ++level) {
        const uint32_t length = static_cast<uint32_t>(6 * (depth - level));
        file.insert(file.end(), {0x4d, 0x4d});
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<unsigned char>(length >> (8 * i)));
    }
    return file;
}

std::unique_ptr<SceneCounts> load_scene_of(const Bytes& file)
{
    Scene scene;
    std::vector<Mesh> meshes(4);
    Camera camera;
    init_camera(&camera);
    scene_maps_by_name_only = true;
    return load_scene_bytes(file.data(), file.size(), "nested.3ds", &scene, meshes.data(), nullptr, nullptr,
                            nullptr, &camera, nullptr, nullptr, nullptr, 20.0f, {4, 0, 0, 0, 0, 0, 0});
}

TEST_F(InMemoryReaders, DamagedBytesAreRefusedWithTheReadersMessage)
{
    const Bytes bmp16 = bmp_of_bits(16), short_font(100, 255), nested = nested_chunks(33);
    const std::string two_times = "// start\n0\n10\n";
    const Bytes short_model = encode_mdl_fixture(numbered_mdl(4, 2));
    const Bytes intact_model = short_model;
    struct Case {
        const char* what;
        std::function<void()> read;
        const char* message;
    };
    const Case cases[] = {
        {"16-bit BMP", [&] { Texture t; read_bmp_bytes(&t, bmp16.data(), bmp16.size(), "deep.bmp"); },
         "texture deep.bmp has 16bpp, must be 8 or 24!"},
        {"short font", [&] { load_font_bytes(short_font.data(), short_font.size(), "font.raw"); },
         "Font font.raw is too short: it ends before the glyph of code 32"},
        {"two times", [&] { read_timing_bytes(two_times.data(), two_times.size(), "timing.dat"); },
         "timing.dat holds 2 section times, 18 are needed"},
        {"chunks too deep", [&] { load_scene_of(nested); }, "nested.3ds is damaged: chunks nested more than 32 deep"},
        {"model header cut", [&] { load_model_bytes("cut.mdl", short_model.data(), 50); },
         "Model cut.mdl is damaged: 50 bytes are too few for its header"},
        // The skin is looked up before the model's arrays are made, so a
        // missing one leaks nothing.
        {"model without skin", [&] { load_model_bytes("bare.mdl", intact_model.data(), intact_model.size()); },
         "Texture bare.bmp not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.read();
            ADD_FAILURE() << "not refused";
        } catch (const std::runtime_error& refusal) {
            EXPECT_NE(std::string(refusal.what()).find(c.message), std::string::npos) << refusal.what();
        }
        data_close_all();
    }
    EXPECT_EQ(model_count, 0);
    EXPECT_EQ(texture_count, 0);
}

// Without OpenGL a model's skin is still read into the texture table, and
// the font's glyphs too.
TEST_F(InMemoryReaders, SkinsAndGlyphsLoadWithoutOpenGL)
{
    BmpFixture skin;
    skin.width = skin.height = 4;
    skin.pixels.assign(48, 90);
    dir.write("walker.bmp", encode_bmp_fixture(skin));
    const Bytes model = encode_mdl_fixture(numbered_mdl(4, 2));
    const int index = load_model_bytes("walker.mdl", model.data(), model.size());
    const Model& walker = models[index];
    ASSERT_GT(walker.header.num_tris, 0);
    const int skin_id = walker.faces[0].texture;
    ASSERT_GE(skin_id, 0);
    EXPECT_EQ(textures[skin_id].width, 4);
    EXPECT_EQ(textures[skin_id].pixels[0], 90);

    const Bytes font = make_block_font();
    load_font_bytes(font.data(), font.size(), "font.raw");
    EXPECT_EQ(texture_count, skin_id + 1 + 96);
    EXPECT_EQ(textures[texture_count - 1].width, 8);
}

}  // namespace
