/*
 * Checks that log text reaches its file unformatted and only while statistics are on, and that a
 * fatal error ends the process with code 1 unless a handler throws. The fixture gives the log
 * tests their own working directory and afterwards restores the statistics flag, which is shared
 * state. Exits are checked in a child process, so the test program itself lives on.
 */
#include "platform/message_box.h"
#include "shell/log.h"
#include "shell/settings.h"
#include "support/temp_dir.h"
#include "support/throw_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// log_message in a fresh working directory, with statistics on or off.
struct LogFile : ::testing::Test {
    TempDir dir;
    // Has to follow dir: its initializer reads dir.path, and on destruction it goes first, while
    // dir still exists.
    ChangeDir cd{dir.path};
    bool saved_statistics = settings.statistics;

    void TearDown() override { settings.statistics = saved_statistics; }
};

TEST_F(LogFile, NothingIsWrittenWithoutStatistics)
{
    settings.statistics = false;
    log_message("not for the log");
    EXPECT_FALSE(dir.exists(LOG_FILE_NAME));
}

TEST_F(LogFile, LinesAreWrittenCharacterForCharacter)
{
    settings.statistics = true;
    log_message("100% %s %d %n");
    log_message("");
    log_message("two\nlines");
    // Each call adds one line feed, so the empty message accounts for the second one after %n.
    EXPECT_EQ(dir.read(LOG_FILE_NAME), "100% %s %d %n\n\ntwo\nlines\n");
}

TEST(FatalError, ShowsTheTextAndExitsWithOne)
{
    platform_console_boxes(true);
    EXPECT_EXIT(fatal_error("Texture 50% done.bmp not found"), ::testing::ExitedWithCode(1),
                "Error: Texture 50% done.bmp not found");
    EXPECT_EXIT(fatal_errorf("%dx%dx%d not supported", 640, 480, 32), ::testing::ExitedWithCode(1),
                "Error: 640x480x32 not supported");
}

void return_at_once(const char*) {}

// A handler takes over before anything is restored or shown: one that
// throws lets the caller go on; setting null brings the default back.
TEST(FatalError, AHandlerThatThrowsLetsTheCallerCarryOn)
{
    EXPECT_EQ(set_fatal_error_handler(throw_text), nullptr);
    try {
        fatal_errorf("%s holds more %s than the %d allocated", "x.3ds", "meshes", 4);
        ADD_FAILURE() << "fatal_errorf returned";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "x.3ds holds more meshes than the 4 allocated");
    }
    // The setter returns the handler it replaces, so this line both checks the installed one and
    // clears it for later tests.
    EXPECT_EQ(set_fatal_error_handler(nullptr), throw_text);
    platform_console_boxes(true);
    EXPECT_EXIT(fatal_error("default again"), ::testing::ExitedWithCode(1), "Error: default again");
}

TEST(FatalError, AHandlerThatReturnsStillEndsTheProgram)
{
    platform_console_boxes(true);
    // The handler is set inside the statement, which runs in the child, so this process needs no
    // reset.
    EXPECT_EXIT(
        {
            set_fatal_error_handler(return_at_once);
            fatal_error("still fatal");
        },
        ::testing::ExitedWithCode(1), "Error: still fatal");
}

}  // namespace
