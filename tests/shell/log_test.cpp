#include "platform/message_box.h"
#include "shell/log.h"
#include "shell/settings.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// log_message in a fresh working directory, with statistics on or off.
struct LogFile : ::testing::Test {
    TempDir dir;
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

}  // namespace
