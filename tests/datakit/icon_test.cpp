// The icon files, read back by an independent reader (ImageMagick): every
// picture must come out as drawn, pixel for pixel.
#include "datakit/icon/icon_drawing.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string pixels_of(const RgbaImage& image) { return std::string(image.rgba.begin(), image.rgba.end()); }

// The picture's pixels as ImageMagick reads them: 8-bit RGBA, top row first.
std::string read_back(const std::string& picture)
{
    ProcessResult result = run_process("/usr/bin/env", {"convert", picture, "-depth", "8", "rgba:-"});
    return result.exit_code == 0 ? result.out : "convert failed: " + result.err;
}

struct IconFiles : ::testing::Test {
    TempDir dir;
    void SetUp() override
    {
        ProcessResult result = run_process(KARVEL_DATA_BIN, {"icon", dir.path});
        ASSERT_EQ(result.exit_code, 0) << result.err;
    }
};

TEST_F(IconFiles, EveryPngHoldsTheIconAsDrawn)
{
    for (int size : icon_sizes) {
        const std::string file = dir.file("karvel-" + std::to_string(size) + ".png");
        EXPECT_EQ(read_back(file), pixels_of(draw_icon(size))) << file;
    }
}

// The small sizes are bitmaps with a mask, the largest a PNG: each kind of
// entry must come out as drawn.
TEST_F(IconFiles, TheWindowsIconHoldsEverySizeAsDrawn)
{
    ProcessResult sizes = run_process("/usr/bin/env", {"identify", "-format", "%w ", dir.file("karvel.ico")});
    std::string expected;
    for (int size : icon_sizes) expected += std::to_string(size) + " ";
    EXPECT_EQ(sizes.out, expected) << sizes.err;
    for (size_t i = 0; i < icon_sizes.size(); ++i)
        EXPECT_EQ(read_back(dir.file("karvel.ico") + "[" + std::to_string(i) + "]"), pixels_of(draw_icon(icon_sizes[i])))
            << icon_sizes[i] << " pixels";
}

}  // namespace
