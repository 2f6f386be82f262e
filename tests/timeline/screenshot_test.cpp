/*
 * Checks the screenshot writer from header bytes to files on disk. One test looks at the TGA
 * header alone; the others clear a real GL back buffer to known colours, write shots into a fresh
 * working folder and judge them by size, by ImageMagick's reading and by the names taken. The
 * global screenshot_counter links the steps: it is set from the files in the working folder, so
 * the folder has to be entered before the counter is initialised.
 */
#include "support/gl_context.h"
#include "support/process.h"
#include "support/temp_dir.h"
#include "timeline/screenshot.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// An 18-byte header, then three bytes per pixel with no padding: 18 + 921600 = 921618.
const size_t shot_size_640x480 = 18 + 640 * 480 * 3;

TEST(TgaHeader, UncompressedTrueColourWithTheSizeLittleEndian)
{
    struct {
        int width, height;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {640, 480, {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x02, 0xE0, 0x01, 24, 0}},
        {1024, 768, {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x04, 0x00, 0x03, 24, 0}},
    };
    for (const auto& c : cases) {
        // The 0xAA filling exposes a byte that tga_header leaves unwritten; in a zeroed buffer it
        // would pass for a correct 0.
        std::vector<unsigned char> header(18, 0xAA);
        tga_header(header.data(), c.width, c.height);
        EXPECT_EQ(header, c.bytes) << c.width << "x" << c.height;
    }
}

// ImageMagick's answer for one of its -format expressions, with the image
// turned upright by the origin its file gives.
std::string magick_info(const std::string& file, const std::string& format)
{
    ProcessResult result =
        run_process("/usr/bin/env", {"convert", file, "-auto-orient", "-format", format, "info:"});
    // A failure comes back as text, so the caller's comparison fails and prints the reason.
    return result.exit_code == 0 ? result.out : "convert failed: " + result.err;
}

// Screenshots of a real back buffer, written into a fresh working folder.
struct Screenshots : ::testing::Test {
    // Declared before cd and therefore destroyed after it.
    TempDir dir;
    std::unique_ptr<ChangeDir> cd;

    void SetUp() override
    {
        REQUIRE_GL(640, 480);
        cd = std::make_unique<ChangeDir>(dir.path);
        glClearColor(200 / 255.0f, 40 / 255.0f, 90 / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        init_screenshot_counter();
    }
};

TEST_F(Screenshots, FirstShotInAnEmptyFolderOpensInImageMagickWithItsColours)
{
    // A green block in the lower-left corner tells up from down.
    glEnable(GL_SCISSOR_TEST);
    // GL counts from the lower-left corner, so the block covers rows 464 to 479 of the upright
    // image: (10,470) lies inside it, (40,470) just to its right.
    glScissor(0, 0, 32, 16);
    glClearColor(10 / 255.0f, 220 / 255.0f, 130 / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    write_screenshot();

    ASSERT_TRUE(dir.exists("shot0000.tga"));
    EXPECT_EQ(dir.read("shot0000.tga").size(), shot_size_640x480);
    std::string shot = dir.file("shot0000.tga");
    EXPECT_EQ(run_process("/usr/bin/env", {"identify", "-format", "%m %w %h %[orientation]", shot}).out,
              "TGA 640 480 BottomLeft");
    EXPECT_EQ(magick_info(shot, "%[pixel:p{10,10}]"), "srgb(200,40,90)");
    EXPECT_EQ(magick_info(shot, "%[pixel:p{10,470}]"), "srgb(10,220,130)");
    EXPECT_EQ(magick_info(shot, "%[pixel:p{40,470}]"), "srgb(200,40,90)");
}

TEST_F(Screenshots, ExistingFilesAreNeverReplaced)
{
    dir.write("shot0000.tga", std::string("first"));
    dir.write("shot0002.tga", std::string("third"));
    init_screenshot_counter();
    // The counter takes the first gap, not the number after the highest file. The second shot then
    // has to step over 2 to reach 3.
    EXPECT_EQ(screenshot_counter, 1);

    write_screenshot();
    write_screenshot();

    EXPECT_EQ(dir.read("shot0000.tga"), "first");
    EXPECT_EQ(dir.read("shot0002.tga"), "third");
    EXPECT_EQ(dir.read("shot0001.tga").size(), shot_size_640x480);
    EXPECT_EQ(dir.read("shot0003.tga").size(), shot_size_640x480);
    EXPECT_EQ(screenshot_counter, 4);
}

TEST_F(Screenshots, NumbersGrowPastFourDigits)
{
    screenshot_counter = 9999;
    write_screenshot();
    write_screenshot();
    EXPECT_TRUE(dir.exists("shot9999.tga"));
    EXPECT_TRUE(dir.exists("shot10000.tga"));
}

TEST_F(Screenshots, FileThatCannotBeCreatedIsReportedAndSkipped)
{
    std::filesystem::create_directory("gone");
    ChangeDir into_gone("gone");
    // The process now stands in a folder that no longer exists, so creating a file there fails
    // whatever the user's rights.
    std::filesystem::remove(dir.file("gone"));

    ::testing::internal::CaptureStderr();
    write_screenshot();
    std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(err.find("cannot write screenshot shot0000.tga"), std::string::npos) << err;
    // The failed number 0 is used up; the next shot would try 1.
    EXPECT_EQ(screenshot_counter, 1);
}

}  // namespace
