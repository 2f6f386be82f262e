#include "archive/archive.h"
#include "datakit/archive_writer.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::vector<unsigned char> bytes_of(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

// An archive in a temporary working directory, mounted for the test.
struct MountedArchive : ::testing::Test {
    TempDir dir;
    std::unique_ptr<ChangeDir> cd;

    void mount(const std::vector<PackedFile>& files)
    {
        std::string error;
        ASSERT_TRUE(write_archive(dir.file("Data"), files, &error)) << error;
        cd = std::make_unique<ChangeDir>(dir.path);
        data_mount("Data");
    }
    void TearDown() override { data_unmount(); }
};

TEST_F(MountedArchive, ReadsPackedEntriesByteForByte)
{
    mount({{"font.raw", bytes_of("glyphs")}, {"timing.dat", bytes_of("0\n24\n")}});
    int handle = data_open("FONT.RAW", "rb");
    ASSERT_GE(handle, 0);
    char buffer[7] = {};
    EXPECT_EQ(data_read(buffer, 6, 1, handle), 1u);
    EXPECT_STREQ(buffer, "glyphs");
    EXPECT_TRUE(data_eof(handle));
    data_close(handle);
    EXPECT_EQ(data_open("missing.bmp", "rb"), -1);
}

}  // namespace
