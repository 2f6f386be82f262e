/*
 * Feeds section-time texts to read_timing as "timing.dat" and compares the global table
 * section_start with the expected floats, or expects the process to end with a message. Each text
 * reaches the reader as a loose file or through a mounted archive, so it must be in place before
 * the call. The table, the mounted archive and the working directory are shared by the whole
 * process, which is why the fixture sets up and clears them around every test.
 */
#include "archive/archive.h"
#include "datakit/archive_writer.h"
#include "platform/message_box.h"
#include "support/temp_dir.h"
#include "timeline/timing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The smallest table accepted: 17 section starts, 0 to 16, and the end, 17.
const char* const eighteen_lf = "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n";

struct TimingCase {
    const char* what;
    std::string text;
    std::vector<float> expected;  // the table read
};

// Gives last + 1 entries, the final one replaced by end: zero_to(17, 18.5f) is 0, 1, ... 16, 18.5.
std::vector<float> zero_to(int last, float end)
{
    std::vector<float> times;
    for (int k = 0; k < last; ++k) times.push_back(static_cast<float>(k));
    times.push_back(end);
    return times;
}

// 126 characters before the line feed. The 99 at the tail would show up as an extra time if a
// reader took the line in pieces and saw the rest as a new line.
std::string long_comment() { return "// " + std::string(120, '=') + " 99\n"; }

// The last case keeps all 20 numbers: equal times pass, and the 2 and 1 after the eighteenth entry
// are stored although they descend.
const std::vector<TimingCase>& timing_cases()
{
    static const std::vector<TimingCase> cases = {
        {"one number per line", eighteen_lf, zero_to(17, 17.0f)},
        {"comments and empty lines in CR/LF form",
         "// section starts\r\n\r\n0\r\n1.5\r\n//2\r\n\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n"
         "11\r\n12\r\n13\r\n14\r\n15\r\n16\r\n\r\n// end\r\n17.25\r\n",
         {0, 1.5f, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17.25f}},
        {"empty and blank lines in line-feed form",
         "\n0\n1\n2\n\n3\n4\n5\n  \n6\n7\n8\n9\n\t\n10\n11\n12\n13\n14\n15\n16\n\n17\n\n", zero_to(17, 17.0f)},
        {"a last line without a line feed", "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n18.5",
         zero_to(17, 18.5f)},
        {"a last line with a carriage return only",
         "0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15\r\n16\r\n19\r",
         zero_to(17, 19.0f)},
        {"a comment longer than a line buffer", long_comment() + eighteen_lf + long_comment(), zero_to(17, 17.0f)},
        {"equal neighbours and times behind the end",
         "0\n1\n1\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n2\n1\n",
         {0, 1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 2, 1}},
    };
    return cases;
}

// A working directory with "timing.dat" either as a plain file or packed
// into the archive "Data".
struct TimingFile : ::testing::Test {
    TempDir dir;
    // Declared after dir, so it is destroyed before the directory object.
    std::unique_ptr<ChangeDir> cd;

    void SetUp() override { cd = std::make_unique<ChangeDir>(dir.path); }
    void TearDown() override
    {
        free_timing();
        data_unmount();
    }
    void on_disk(const std::string& text) { dir.write("timing.dat", text); }
    void packed(const std::string& text)
    {
        // A loose file left by an earlier case would be read instead of the archive.
        std::remove("timing.dat");
        std::string error;
        PackedFile file = {"timing.dat", std::vector<unsigned char>(text.begin(), text.end())};
        ASSERT_TRUE(write_archive(dir.file("Data"), {file}, &error)) << error;
        data_mount("Data");
    }
    // Copies the table, so the result does not change with the next read.
    std::vector<float> table() const { return {section_start, section_start + section_start_count}; }
};

TEST_F(TimingFile, ReadsOneEntryPerNumberLineFromDiskAndFromTheArchive)
{
    // Nothing is freed between the 14 reads, so each must replace the table, not add to it.
    for (bool in_archive : {false, true})
        for (const TimingCase& c : timing_cases()) {
            SCOPED_TRACE(::testing::Message() << c.what << (in_archive ? ", packed" : ", on disk"));
            if (in_archive) packed(c.text);
            else on_disk(c.text);
            read_timing("timing.dat");
            EXPECT_EQ(table(), c.expected);
        }
}

TEST_F(TimingFile, PlainFileWinsOverThePackedOne)
{
    packed("0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n99\n");
    // Must follow packed(), which deletes the loose file. The last entry tells the sources apart:
    // 17 from disk, 99 from the archive.
    on_disk(eighteen_lf);
    read_timing("timing.dat");
    EXPECT_EQ(table(), zero_to(17, 17.0f));
}

struct FatalCase {
    const char* what;
    const char* text;  // null: no file at all
    // A regular expression looked for anywhere in standard error, hence the escaped dots and
    // brackets.
    const char* message;
};

TEST_F(TimingFile, BadFilesAreFatalWithTheReason)
{
    // The child process runs this test again from its start, so it makes its own directory and
    // files.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    platform_console_boxes(true);
    const FatalCase cases[] = {
        {"missing", nullptr, "Error: timing\\.dat not found"},
        {"seventeen times", "// 17 only\n0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n",
         "timing\\.dat holds 17 section times, 18 are needed \\(17 section starts and the end\\)"},
        {"an empty line counts nothing", "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n\n",
         "holds 17 section times"},
        {"a word", "0\n1\n// fine\nintro\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n",
         "timing\\.dat, line 4: \"intro\" is not a time in seconds"},
        {"not a finite number", "0\n1\n2\n3\n4\n5\n6\n7\nnan\n9\n10\n11\n12\n13\n14\n15\n16\n17\n",
         "line 9: \"nan\" is not a time"},
        {"line numbers count past a long comment", "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n"
         "// ----------------------------------------------------------------------------------\nend\n",
         "line 19: \"end\" is not a time"},
        {"going backwards", "0\r\n1\r\n2\r\n3\r\n4\r\n3.5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15\r\n16\r\n17\r\n",
         "timing\\.dat: time 6 \\(3\\.5 s\\) comes before time 5 \\(4 s\\); the times must ascend"},
    };
    for (const FatalCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing deletes the file between cases, so the one without a file has to come first.
        if (c.text) on_disk(c.text);
        EXPECT_EXIT(read_timing("timing.dat"), ::testing::ExitedWithCode(1), c.message);
    }
}

}  // namespace
