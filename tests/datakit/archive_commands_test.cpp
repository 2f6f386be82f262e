#include "datakit/archive_writer.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

std::vector<unsigned char> bytes_of(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

// karvel-data run as a program in a temporary folder.
struct DataKit : ::testing::Test {
    TempDir dir;

    ProcessResult run(const std::vector<std::string>& arguments)
    {
        return run_process(KARVEL_DATA_BIN, arguments, {dir.path, {}, 60});
    }
    void archive(const std::vector<PackedFile>& files)
    {
        std::string error;
        ASSERT_TRUE(write_archive(dir.file("Data"), files, &error)) << error;
    }
};

TEST_F(DataKit, PackListUnpackRoundTrip)
{
    std::string binary("\0\x01\xff\r\n\x1a", 6);
    dir.write("font.raw", binary);
    dir.write("timing.dat", "0\n24.5\n");
    dir.write("empty.bin", "");
    ProcessResult packed = run({"pack", "Data", "font.raw", dir.file("timing.dat"), "empty.bin"});
    ASSERT_EQ(packed.exit_code, 0) << packed.err;

    ProcessResult listed = run({"list", "Data"});
    EXPECT_EQ(listed.exit_code, 0) << listed.err;
    EXPECT_EQ(listed.out, "         6  font.raw\n"
                          "         7  timing.dat\n"
                          "         0  empty.bin\n"
                          "3 entries\n");

    ProcessResult unpacked = run({"unpack", "Data", "out"});
    ASSERT_EQ(unpacked.exit_code, 0) << unpacked.err;
    EXPECT_EQ(dir.read("out/font.raw"), binary);
    EXPECT_EQ(dir.read("out/timing.dat"), "0\n24.5\n");
    EXPECT_TRUE(dir.exists("out/empty.bin"));
    EXPECT_EQ(dir.read("out/empty.bin"), "");
}

// The demo reads the first of two entries whose names differ only in case;
// unpacking must leave that one on disk, not the later one.
TEST_F(DataKit, UnpackKeepsTheEntryTheDemoReads)
{
    archive({{"font.raw", bytes_of("first")}, {"FONT.RAW", bytes_of("second")}, {"font.raw", bytes_of("third")}});
    ProcessResult unpacked = run({"unpack", "Data", "out"});
    EXPECT_EQ(unpacked.exit_code, 0) << unpacked.err;
    EXPECT_EQ(dir.read("out/font.raw"), "first");
    EXPECT_FALSE(dir.exists("out/FONT.RAW"));
    EXPECT_NE(unpacked.err.find("skipping \"FONT.RAW\""), std::string::npos) << unpacked.err;
}

// Entry names come from the file: none may write outside the target folder,
// and a refused archive writes nothing at all.
TEST_F(DataKit, UnpackRefusesNamesThatLeaveTheFolder)
{
    for (const char* name : {"../escaped", "sub/escaped", "..", "."}) {
        SCOPED_TRACE(name);
        archive({{"fine.txt", bytes_of("fine")}, {name, bytes_of("evil")}});
        std::filesystem::create_directory(dir.file("out"));
        ProcessResult unpacked = run({"unpack", "Data", "out/inner"});
        EXPECT_EQ(unpacked.exit_code, 1);
        EXPECT_NE(unpacked.err.find(std::string("refusing entry name \"") + name + "\""), std::string::npos)
            << unpacked.err;
        EXPECT_FALSE(dir.exists("out/escaped"));
        EXPECT_FALSE(dir.exists("out/inner/fine.txt"));
    }
}

TEST_F(DataKit, Failures)
{
    dir.write("a.txt", "a");
    dir.write(std::string(32, 'n'), "long name");
    dir.write("Bad", std::string("\x01\x00", 2) + std::string(32, '\0') + std::string("\x50\0\0\0\x01\0\0\0", 8));
    std::vector<std::string> too_many = {"pack", "Data"};
    for (int i = 0; i < 257; ++i) too_many.push_back("a.txt");

    struct Case {
        std::vector<std::string> arguments;
        int exit_code;
        std::string message;
    };
    const Case cases[] = {
        {{}, 2, "usage: karvel-data VERB"},
        {{"shrink", "Data"}, 2, "usage: karvel-data VERB"},
        {{"pack"}, 1, "usage: karvel-data pack ARCHIVE FILE..."},
        {{"pack", "Data", "missing.txt"}, 1, "cannot read missing.txt"},
        {{"pack", "Data", std::string(32, 'n')}, 1, "entry names have 1 to 31 characters"},
        {too_many, 1, "at most 256 files fit in an archive"},
        {{"pack", "no/such/folder/Data", "a.txt"}, 1, "cannot write no/such/folder/Data"},
        {{"list"}, 1, "usage: karvel-data list ARCHIVE"},
        {{"list", "missing"}, 1, "cannot open missing"},
        {{"list", "Bad"}, 1, "Bad: entry \"\" lies outside the archive"},
        {{"unpack", "Data"}, 1, "usage: karvel-data unpack ARCHIVE DIR"},
        {{"unpack", "Bad", "out"}, 1, "lies outside the archive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "no arguments" : c.arguments[0] + " " + c.message);
        ProcessResult result = run(c.arguments);
        EXPECT_EQ(result.exit_code, c.exit_code);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    EXPECT_FALSE(dir.exists("Data"));
    EXPECT_FALSE(dir.exists("out"));
}

}  // namespace
