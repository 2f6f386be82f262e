/*
 * Checks the text the launcher builds from its options, and that the demo's parser gets the same
 * settings back out of it. The line is the program name, then the pos and res words, then the
 * option words; it is compared as a whole string, so spacing and word order count. Two tests feed
 * the built text to apply_command_line, so launcher and demo must agree on the words. The tests
 * share no state.
 */
#include "launcher/demo_command_line.h"
#include "shell/command_line.h"
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LauncherCommandLine, DefaultsStartAtZeroIn640x480x32FullScreenWithSound)
{
    EXPECT_EQ(build_command_line(LauncherOptions{}), "plx_karvel.exe pos0 res640x480x32");
}

struct CheckCase {
    bool fullscreen, sound, statistics;
    const char* tail;
};

TEST(LauncherCommandLine, CheckBoxesAddTheirWordsInAFixedOrder)
{
    // All eight combinations of the three flags. Full screen and sound add a word when off,
    // statistics when on. Each tail begins with a blank because it follows the res word directly.
    const CheckCase cases[] = {
        {true, true, false, ""},
        {false, true, false, " window"},
        {true, false, false, " nosound"},
        {true, true, true, " stat"},
        {false, false, false, " window nosound"},
        {false, true, true, " window stat"},
        {true, false, true, " nosound stat"},
        {false, false, true, " window nosound stat"},
    };
    for (const CheckCase& c : cases) {
        LauncherOptions options;
        options.resolution = "1024x768";
        options.bits = "16";
        options.start_text = " 42";
        options.fullscreen = c.fullscreen;
        options.sound = c.sound;
        options.statistics = c.statistics;
        EXPECT_EQ(build_command_line(options), std::string("plx_karvel.exe pos42 res1024x768x16") + c.tail)
            << "fullscreen " << c.fullscreen << ", sound " << c.sound << ", stats " << c.statistics;
    }
}

// "keep desktop" counts only with full screen, and the demo reads back the
// screen that was picked.
TEST(LauncherCommandLine, DesktopCheckAsksForFullScreenWithoutAModeSwitch)
{
    struct Case {
        bool fullscreen, desktop, sound;
        const char* tail;
        bool demo_fullscreen, demo_desktop;
    };
    // With full screen, "desktop" is the only word written, and the demo must take full screen
    // from it too. Without full screen the tick is dropped: the third case gives only " window"
    // and reads back as neither.
    const Case cases[] = {
        {true, true, true, " desktop", true, true},
        {true, true, false, " desktop nosound", true, true},
        {false, true, true, " window", false, false},
        {true, false, true, "", true, false},
    };
    for (const Case& c : cases) {
        LauncherOptions options;
        options.fullscreen = c.fullscreen;
        options.desktop = c.desktop;
        options.sound = c.sound;
        const std::string line = build_command_line(options);
        SCOPED_TRACE(line);
        EXPECT_EQ(line, std::string("plx_karvel.exe pos0 res640x480x32") + c.tail);
        // Fresh for each case, so no flag carries over from the line before.
        RunSettings run;
        apply_command_line(line.c_str(), &run);
        EXPECT_EQ(run.fullscreen, c.demo_fullscreen);
        EXPECT_EQ(run.desktop, c.demo_desktop);
    }
}

TEST(LauncherCommandLine, StartSecondSkipsBlanksWherever)
{
    // Blanks are dropped and the remaining digits joined: "1 5" is 15, "0 9" is 9, and a field
    // without digits is 0.
    const std::pair<const char*, int> cases[] = {
        {"   ", 0}, {"", 0},    {"120", 120}, {"999", 999}, {"1 5", 15}, {"  7", 7},
        {"7  ", 7}, {" 4 ", 4}, {"0 9", 9},   {"12 ", 12},  {" 12", 12},
    };
    for (const auto& [text, seconds] : cases) {
        EXPECT_EQ(start_seconds(text), seconds) << '"' << text << '"';
        LauncherOptions options;
        options.start_text = text;
        EXPECT_EQ(build_command_line(options), "plx_karvel.exe pos" + std::to_string(seconds) + " res640x480x32");
    }
}

TEST(LauncherCommandLine, StartSecondReadsOnlyTheFieldsThreeCharacters)
{
    // The fourth 9 is cut off. In "1x2" the x takes up one of the three places but adds nothing,
    // which leaves 12.
    EXPECT_EQ(start_seconds("9999"), 999);
    EXPECT_EQ(start_seconds("1x2"), 12);
}

// The launcher passes the words as arguments; the demo joins them with
// single spaces and reads its settings from that text.
TEST(LauncherCommandLine, DemoReadsBackWhatThePickedOptionsSay)
{
    LauncherOptions options;
    options.resolution = "1600x1200";
    options.bits = "24";
    options.start_text = "1 5";
    options.fullscreen = false;
    options.sound = false;
    options.statistics = true;
    std::string line = build_command_line(options);
    std::vector<std::string> words = demo_arguments(line);
    EXPECT_EQ(words, (std::vector<std::string>{"pos15", "res1600x1200x24", "window", "nosound", "stat"}));

    std::vector<const char*> argv;
    // argv points into the strings of words, so words must stay unchanged until the join is done.
    // Unlike main's argv, it has no program name in front.
    for (const std::string& word : words) argv.push_back(word.c_str());
    std::string text = join_arguments(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ("plx_karvel.exe " + text, line);
    RunSettings run;
    apply_command_line(text.c_str(), &run);
    EXPECT_FALSE(run.fullscreen);
    EXPECT_TRUE(run.statistics);
    EXPECT_EQ(run.width, 1600);
    EXPECT_EQ(run.height, 1200);
    EXPECT_EQ(run.bits, 24);
    // Sound and start second are read from the text by functions of their own, not through
    // RunSettings.
    EXPECT_FALSE(sound_wanted(text.c_str()));
    EXPECT_FLOAT_EQ(start_offset(text.c_str()), 15.0f);
}

}  // namespace
