/*
 * Makes the shared textures once and checks the finished BMP bytes in several ways: header layout,
 * reading through read_bmp, black edges and brightness, and the colours of the numbered lights.
 * The fixture's tests look a file up by name, decode it with decode_bmp and take single pixels
 * from the result. They share one asset set that is filled before the first of them runs, so they
 * must only read it. The last test stands apart and builds its own two sets to compare them.
 */
#include "datakit/bmp_writer.h"
#include "datakit/font/font.h"
#include "datakit/textures/textures.h"
#include "shell/preload.h"
#include "support/temp_dir.h"
#include "textures/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {


struct Textures : ::testing::Test {
    static AssetSet assets;
    static void SetUpTestSuite() { make_textures(&assets); }

    static RgbImage picture(const std::string& name)
    {
        RgbImage image;
        std::string error;
        for (const PackedFile& file : assets.packed)
            if (file.name == name) {
                // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a
                // function that returns a value; the caller goes on with whatever image it gets.
                EXPECT_TRUE(decode_bmp(file.bytes, &image, &error)) << name << ": " << error;
                return image;
            }
        ADD_FAILURE() << name << " was not made";
        return image;
    }
};
AssetSet Textures::assets;

bool power_of_two(int value)
{
    // A power of two shares no bit with the number below it: 64 & 63 is 0, while 96 & 95 is 64.
    // The lower bound turns away zero and negatives, and from 4 up a row of 3-byte pixels is a
    // multiple of 4 bytes, so BMP needs no padding.
    return value >= 4 && (value & (value - 1)) == 0;
}

const unsigned char* pixel_at(const RgbImage& image, int x, int y)
{
    return &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
}

// The demo reads 24-bit pixels right after the 54 bytes of headers, rows
// without padding, into power-of-two textures.
TEST_F(Textures, EveryTextureIsA24BitPowerOfTwoBmpWithRowsRightAfterItsHeaders)
{
    EXPECT_EQ(assets.packed.size(), std::size(shared_texture_names));
    for (const char* name : shared_texture_names) {
        RgbImage image = picture(name);
        EXPECT_TRUE(power_of_two(image.width) && power_of_two(image.height)) << name;
        for (const PackedFile& file : assets.packed) {
            if (file.name != name) continue;
            EXPECT_EQ(file.bytes[28], 24) << name;
            EXPECT_EQ(file.bytes[10], 54) << name;
            EXPECT_EQ(file.bytes.size(), 54u + image.rgb.size()) << name;
        }
    }
}

// The demo's own reader gets every picture as made, opaque throughout.
TEST_F(Textures, TheDemoReadsEveryTextureAsMade)
{
    TempDir dir;
    ChangeDir cd(dir.path);
    for (const PackedFile& file : assets.packed) dir.write(file.name, file.bytes);
    for (const char* name : shared_texture_names) {
        RgbImage image = picture(name);
        Texture texture{};
        read_bmp(&texture, name);
        // Sizes are asserted first, since the loops below index the reader's pixels by the decoded
        // image's size.
        ASSERT_EQ(texture.width, image.width) << name;
        ASSERT_EQ(texture.height, image.height) << name;
        int differing = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const unsigned char* want = pixel_at(image, x, image.height - 1 - y);  // rows bottom-up
                const uint8_t* got = &texture.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
                differing += got[0] != want[0] || got[1] != want[1] || got[2] != want[2] || got[3] != 255;
            }
        EXPECT_EQ(differing, 0) << name;
        std::free(texture.pixels);
    }
}

// They are added onto the picture: a lit edge would show the sprite's square,
// and magenta would turn a pixel transparent.
TEST_F(Textures, GlowsAndFlaresAreBlackAtTheirEdgesBrightInsideAndNeverMagenta)
{
    for (const char* name : shared_texture_names) {
        RgbImage image = picture(name);
        int brightest = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const unsigned char* p = pixel_at(image, x, y);
                bool edge = x == 0 || y == 0 || x == image.width - 1 || y == image.height - 1;
                if (edge) {
                    ASSERT_EQ(p[0] + p[1] + p[2], 0) << name << " at " << x << "," << y;
                }
                ASSERT_FALSE(p[0] == 255 && p[1] == 0 && p[2] == 255) << name << " at " << x << "," << y;
                brightest = std::max({brightest, int{p[0]}, int{p[1]}, int{p[2]}});
            }
        }
        EXPECT_GE(brightest, 128) << name;
    }
}

// Colour index: 4 red, 2 green, 1 blue. Looked at in the halo, where the
// core's white does not hide the colour.
TEST_F(Textures, GlowsHaveTheColoursOfTheirIndex)
{
    for (int index = 1; index <= 7; ++index) {
        RgbImage image = picture("light" + std::to_string(index) + ".bmp");
        // Halfway from the centre to the right edge: in a picture 64 wide and high this is x 48, y
        // 32.
        const unsigned char* halo = pixel_at(image, image.width * 3 / 4, image.height / 2);
        for (int channel = 0; channel < 3; ++channel) {
            // Channel 0 tests bit 4, channel 1 bit 2, channel 2 bit 1; index 5 therefore expects
            // red and blue lit and green dark.
            bool lit = index & (4 >> channel);
            if (lit) EXPECT_GT(halo[channel], 40) << "light" << index << " channel " << channel;
            else EXPECT_LT(halo[channel], 20) << "light" << index << " channel " << channel;
        }
    }
}

TEST(DataKitImages, TwoBuildsGiveIdenticalBytes)
{
    AssetSet first, second;
    for (AssetSet* assets : {&first, &second}) {
        make_textures(assets);
        make_font(assets);
    }
    ASSERT_EQ(first.packed.size(), second.packed.size());
    for (size_t i = 0; i < first.packed.size(); ++i) {
        EXPECT_EQ(first.packed[i].name, second.packed[i].name);
        // Compared inside EXPECT_TRUE so that a failure names the file instead of printing its
        // bytes.
        EXPECT_TRUE(first.packed[i].bytes == second.packed[i].bytes) << first.packed[i].name;
    }
}

}  // namespace
