#include "platform/events.h"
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

// The screen size is the client size rounded down to multiples of 8.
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
    }
    settings = saved;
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
