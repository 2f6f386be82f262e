/*
 * Feeds short command lines to the parser and compares the settings, refusal texts and joined
 * words that come back. The option texts are lower-cased first, then applied to a fresh
 * RunSettings or handed to the function that reads a single option. No table row sees what an
 * earlier one set, so rows can be added or reordered freely.
 */
#include "shell/command_line.h"
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text as plx_karvel treats it: lower-cased in place first.
std::string lowered(const char* text)
{
    std::string copy = text;
    // Lower-casing writes into the buffer, so it works on a copy; the literals in the tables must
    // not be written to.
    lower_case(copy.data());
    return copy;
}

RunSettings applied(const char* text)
{
    RunSettings run;
    // The lowered text is a temporary that ends with this statement, so its pointer is good for
    // the call only.
    apply_command_line(lowered(text).c_str(), &run);
    return run;
}

TEST(CommandLine, WindowStatAndResolution)
{
    struct Case {
        const char* text;
        bool fullscreen, statistics;
        int width, height, bits;
    };
    // Fields are read from the left until one cannot be: "res800xx16" sets the width to 800, stops
    // at the missing height and leaves 480 and 32, so its 16 is not used. Words also count with
    // punctuation attached, as in "--res800x600x16" and "WINDOW!".
    const Case cases[] = {
        {"", true, false, 640, 480, 32},
        {"WINDOW Stat", false, true, 640, 480, 32},
        {"res1024x768", true, false, 1024, 768, 32},  // the fields read count, bits stay
        {"res", true, false, 640, 480, 32},
        {"RES800X600X16", true, false, 800, 600, 16},
        {"-x stat, please --res800x600x16 in a WINDOW!", false, true, 800, 600, 16},
        {"res1024x768 res800x600", true, false, 1024, 768, 32},  // the first clause only
        {"resolution", true, false, 640, 480, 32},
        {"res800xx16", true, false, 800, 480, 32},
        {"res0x0", true, false, 640, 480, 32},        // no window of no size
        {"res-640x480", true, false, 640, 480, 32},
        {"res800x-600x16", true, false, 800, 480, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RunSettings run = applied(c.text);
        EXPECT_EQ(run.fullscreen, c.fullscreen);
        EXPECT_EQ(run.statistics, c.statistics);
        EXPECT_EQ(run.width, c.width);
        EXPECT_EQ(run.height, c.height);
        EXPECT_EQ(run.bits, c.bits);
        // No row holds "nosound" or "pos", so these two must keep their defaults.
        EXPECT_TRUE(run.sound);
        EXPECT_EQ(run.start_offset, 0.0f);
    }
}

const char* screen_of(const RunSettings& run)
{
    // The window is tested first because "desktop" may be given as well; "window desktop
    // res800x600" has to come out as "window".
    if (!run.fullscreen) return "window";
    return run.desktop ? "desktop" : "exact mode";
}

// "desktop" plays full screen without a mode switch unless "window" says
// otherwise; without "res" its picture takes the desktop's own size.
TEST(CommandLine, DesktopAndWhetherResChoseTheSize)
{
    struct Case {
        const char* text;
        const char* screen;
        bool size_given;
    };
    // A width alone counts as a chosen size ("res800"), while a refused size ("res0x0") or a word
    // that merely begins with "res" does not.
    const Case cases[] = {
        {"", "exact mode", false},
        {"DESKTOP", "desktop", false},
        {"desktop res800x600", "desktop", true},
        {"res800 desktop", "desktop", true},
        {"desktop window", "window", false},
        {"window desktop res800x600", "window", true},
        {"desktop res0x0", "desktop", false},
        {"desktop resolution", "desktop", false},
    };
    for (const Case& c : cases) {
        const RunSettings run = applied(c.text);
        EXPECT_STREQ(screen_of(run), c.screen) << c.text;
        EXPECT_EQ(run.size_given, c.size_given) << c.text;
    }
}

// A size or depth that no run can have is refused with what was asked and
// why; a clause that cannot be read at all leaves the defaults, silently.
TEST(CommandLine, ResThatCannotBePlayedIsNamed)
{
    struct Case {
        const char* text;
        const char* problem;  // "" when the clause is fine
    };
    // "RES16384x8x15" sits on both limits at once, the largest width and the smallest height. In
    // "res4" the missing height is filled from the defaults, which is why the message speaks of
    // 4x480.
    const Case cases[] = {
        {"res800x600", ""},
        {"window RES16384x8x15", ""},
        {"res", ""},
        {"resolution", ""},
        {"res640x480x8 stat", ""},
        {"res0x0", "res0x0 asks for a 0x0 picture; width and height must lie from 8 to 16384 pixels"},
        {"res99999x99999 window", "res99999x99999 asks for a 99999x99999 picture; width and height must lie from 8 "
                                  "to 16384 pixels (the largest window there is)"},
        {"res4", "res4 asks for a 4x480 picture"},
        {"res800x-600x16", "res800x-600x16 asks for a 800x-600 picture"},
        {"res640x480x7", "res640x480x7 asks for 7 bits per pixel; the demo plays at 8, 15, 16, 24 or 32, like "
                         "res640x480x32"},
        {"res1024x768x0", "res1024x768x0 asks for 0 bits per pixel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RunSettings defaults;
        const std::string problem = res_problem(lowered(c.text).c_str(), &defaults);
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "");
        } else {
            // Finding the text at position 0 means the message starts with it, so a row may give
            // only the beginning. An empty text would match every message, hence the separate
            // comparison above.
            EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
        }
    }
}

TEST(CommandLine, SoundAndStartOffset)
{
    struct Case {
        const char* text;
        bool sound;
        float offset;
    };
    // The number ends at the first character that cannot belong to it: "pos12.5nosound" gives 12.5
    // and still turns the sound off. Of two "pos" words the first one counts.
    const Case cases[] = {
        {"", true, 0.0f},
        {"window NOSOUND", false, 0.0f},
        {"pos60", true, 60.0f},
        {"stat pos12.5nosound window", false, 12.5f},
        {"POS", true, 0.0f},
        {"sound", true, 0.0f},
        {"pos90 pos30", true, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = lowered(c.text);
        EXPECT_EQ(sound_wanted(text.c_str()), c.sound);
        EXPECT_EQ(start_offset(text.c_str()), c.offset);
    }
}

TEST(CommandLine, ArgumentsJoinWithSingleSpaces)
{
    const char* const arguments[] = {"window", "res800x600", "pos60"};
    EXPECT_EQ(join_arguments(3, arguments), "window res800x600 pos60");
    // The count decides, not the array: with 0 the three words are ignored.
    EXPECT_EQ(join_arguments(0, arguments), "");
}

}  // namespace
