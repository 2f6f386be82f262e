/*
 * Runs the sheet command on a directory and checks the one picture it makes of the textures and
 * the font, or, when an asset is missing, that it names the asset, fails and writes no picture.
 */
#include "datakit/archive_writer.h"
#include "datakit/bmp_writer.h"
#include "datakit/font/font.h"
#include "datakit/textures/textures.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

std::vector<unsigned char> bytes_of(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

TEST(Sheet, DrawsTheAssetsOfAnArchiveIntoOneBmp)
{
    TempDir dir;
    AssetSet assets;
    make_textures(&assets);
    make_font(&assets);
    std::string error;
    ASSERT_TRUE(write_archive(dir.file("Data"), assets.packed, &error)) << error;

    ProcessResult result = run_process(KARVEL_DATA_BIN, {"sheet", dir.path, dir.file("sheet.bmp")});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    RgbImage sheet;
    ASSERT_TRUE(decode_bmp(bytes_of(dir.read("sheet.bmp")), &sheet, &error)) << error;
    EXPECT_EQ(sheet.width % 4, 0);
    // The sheet has to be at least 1280 wide and 384 + 192 = 576 high.
    EXPECT_GE(sheet.width, 10 * 128);
    EXPECT_GE(sheet.height, 3 * 128 + 6 * 32);
}

TEST(Sheet, NamesTheFirstMissingAsset)
{
    TempDir dir;
    // With the font in place as a loose file, the first asset to be missed is a texture.
    dir.write("font.raw", font_raw_bytes());
    ProcessResult result = run_process(KARVEL_DATA_BIN, {"sheet", dir.path, dir.file("sheet.bmp")});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.err.find("has no light1.bmp"), std::string::npos) << result.err;
    EXPECT_FALSE(dir.exists("sheet.bmp"));
}

}  // namespace
