// plx_karvel full screen on the desktop of a 16:9 screen (a private Xvfb at
// 1280x720 with no window manager), with the data kit's assets.
#include "shell/log.h"
#include "support/demo_assets.h"
#include "support/demo_process.h"
#include "support/private_display.h"
#include "support/screen_grab.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct DesktopRun : ::testing::Test {
    TempDir dir;
    PrivateDisplay display;

    void SetUp() override
    {
        if (!have_display()) GTEST_SKIP() << "DISPLAY is unset";
        if (!start_private_display(&display, "1280x720x24")) GTEST_SKIP() << "Xvfb could not be started";
        std::string error;
        ASSERT_TRUE(link_demo_assets(dir.path, &error)) << error;
    }
    void TearDown() override { stop_private_display(&display); }
    std::vector<std::string> environment() const
    {
        return {"DISPLAY=" + display.name, "KARVEL_UNATTENDED=yes", "SDL_AUDIODRIVER=dummy"};
    }
    // The screen once the frames show, or as it was when the demo ended or
    // the time ran out. The loading screen's short lines of text never
    // light the lower right of the picture; the bright frames do.
    ScreenGrab grab_frame(DemoProcess* demo, std::string* error) const
    {
        ScreenGrab grab;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (grab_screen(display.name, &grab, error) && std::chrono::steady_clock::now() < deadline &&
               demo->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            const unsigned char* lower_right = grab_pixel(grab, 1080, 712);
            if (lower_right[0] || lower_right[1] || lower_right[2]) break;
        }
        return grab;
    }
    // A run that ends right after loading.
    ProcessResult load_only(std::vector<std::string> words) const
    {
        words.insert(words.end(), {"nosound", "pos100000"});
        return run_process(KARVEL_BIN, words, {dir.path, environment(), 300});
    }
};

// The spiders' bright backdrop fills the whole picture, so the lit pixels
// on the screen show exactly where the picture is.
TEST_F(DesktopRun, ChosenSizeShowsScaledUpFourToThreeCentredBetweenBlackBars)
{
    DemoProcess demo;
    ASSERT_TRUE(start_demo(&demo, dir.path, {"desktop", "res640x480", "nosound", "pos266"}, environment()));
    std::string error;
    const ScreenGrab grab = grab_frame(&demo, &error);
    const ProcessResult result = finish_demo(&demo, 0.0);
    ASSERT_EQ(error, "");
    ASSERT_EQ(grab.width, 1280);
    ASSERT_EQ(grab.height, 720);
    EXPECT_EQ(box_text(lit_box(grab)), "x 160-1120, y 0-720") << result.err;
}

TEST_F(DesktopRun, WithoutResThePictureTakesTheDesktopsOwnSize)
{
    const ProcessResult result = load_only({"desktop", "stat"});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_TRUE(contains(dir.read(LOG_FILE_NAME), "960x720x")) << dir.read(LOG_FILE_NAME);
}

TEST_F(DesktopRun, SizeLargerThanTheDesktopIsFatal)
{
    const ProcessResult result = load_only({"desktop", "res1600x1200"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_TRUE(contains(result.err, "1600x1200 does not fit on the 1280x720 desktop")) << result.err;
}

}  // namespace
