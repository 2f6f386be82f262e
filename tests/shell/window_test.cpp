#include "platform/events.h"
#include "shell/frame.h"
#include "shell/settings.h"
#include "shell/window.h"
#include "timeline/quit.h"

#include <gtest/gtest.h>

namespace {

TEST(Window, FormatPrefixByGenericAndAcceleratedFlags)
{
    struct Case {
        bool generic, accelerated;
        const char* prefix;
    };
    const Case cases[] = {
        {true, false, "software\n"},
        {true, true, "hardware icd\n"},
        {false, false, "hardware mcd\n"},
        {false, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(format_prefix(c.generic, c.accelerated), c.prefix) << c.generic << c.accelerated;
}

// The screen size is the client size rounded down to multiples of 8, and
// the viewport follows it.
TEST(Window, ResizeRoundsDownToMultiplesOfEight)
{
    RunSettings saved = settings;
    struct Case {
        int width, height, screen_width, screen_height;
    };
    const Case cases[] = {{803, 601, 800, 600}, {800, 600, 800, 600}, {7, 15, 0, 8}, {1287, 1031, 1280, 1024}};
    for (const Case& c : cases) {
        PlatformEvent resize = {EVENT_RESIZE, c.width, c.height, 0};
        window_proc(&resize);
        EXPECT_EQ(screen_width(), c.screen_width) << c.width;
        EXPECT_EQ(screen_height(), c.screen_height) << c.height;
        // The next frame already draws at the new size.
        EXPECT_EQ(viewport_width(), c.screen_width) << c.width;
        EXPECT_EQ(viewport_height(), c.screen_height) << c.height;
    }
    settings = saved;
}

// On the desktop the picture keeps its size whatever the window does: the
// swap scales it to the screen.
TEST(Window, ResizeOnTheDesktopKeepsThePictureSize)
{
    RunSettings saved = settings;
    settings.desktop = true;
    set_screen_size(640, 480);
    PlatformEvent resize = {EVENT_RESIZE, 1280, 720, 0};
    window_proc(&resize);
    EXPECT_EQ(screen_width(), 640);
    EXPECT_EQ(screen_height(), 480);
    settings = saved;
}

// Without "res" a desktop run plays at the largest 4:3 that fits the
// screen, with sides that are multiples of 8.
TEST(Window, DesktopPictureSizeIsTheLargestFourToThreeThatFits)
{
    struct Case {
        int screen_width, screen_height, width, height;
    };
    const Case cases[] = {
        {1280, 720, 960, 720},   {1920, 1080, 1440, 1080}, {1366, 768, 1024, 768},
        {1280, 1024, 1280, 960}, {1600, 900, 1184, 888},   {640, 480, 640, 480},
    };
    for (const Case& c : cases) {
        int width = 0, height = 0;
        desktop_picture_size(c.screen_width, c.screen_height, &width, &height);
        EXPECT_EQ(width, c.width) << c.screen_width << "x" << c.screen_height;
        EXPECT_EQ(height, c.height) << c.screen_width << "x" << c.screen_height;
    }
}

TEST(Window, CloseRequestsQuitAndKeysDoNot)
{
    request_quit(false);
    PlatformEvent key = {EVENT_KEY_DOWN, 0, 0, KEY_ESCAPE};
    window_proc(&key);
    EXPECT_FALSE(quit_requested());
    PlatformEvent close = {EVENT_CLOSE, 0, 0, 0};
    window_proc(&close);
    EXPECT_TRUE(quit_requested());
    request_quit(false);
}

}  // namespace
