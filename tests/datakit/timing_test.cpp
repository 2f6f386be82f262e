#include "archive/archive.h"
#include "datakit/archive_writer.h"
#include "datakit/timing.h"
#include "support/temp_dir.h"
#include "timeline/timing.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

const float expected_times[] = {0.0f,   24.0f,  64.0f,  82.0f,  88.5f,  117.0f, 165.0f, 195.0f, 221.0f,
                                225.0f, 245.0f, 249.0f, 265.0f, 280.0f, 330.0f, 348.0f, 355.0f, 363.0f};

PackedFile made_timing()
{
    AssetSet assets;
    make_timing(&assets);
    EXPECT_EQ(assets.packed.size(), 1u);
    EXPECT_TRUE(assets.beside.empty());
    return assets.packed.at(0);
}

// The demo reads lines into an 80-byte buffer and counts every line that is
// not a "//" comment, a lone line feed included: the text must stay inside
// those limits to give exactly one entry per time.
TEST(TimingMaker, WritesACommentThenOneShortLinePerTime)
{
    PackedFile file = made_timing();
    EXPECT_EQ(file.name, "timing.dat");
    std::string text(file.bytes.begin(), file.bytes.end());
    ASSERT_EQ(text.rfind("// ", 0), 0u) << text;
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_NE(text.back(), '\n') << "a final line feed can read as one more line";
    std::istringstream lines(text);
    std::string line;
    int numbers = 0;
    while (std::getline(lines, line)) {
        EXPECT_FALSE(line.empty());
        EXPECT_LT(line.size(), 80u) << line;
        if (line.rfind("//", 0) != 0) ++numbers;
    }
    EXPECT_EQ(numbers, 18);
}

struct TimingMakerRead : ::testing::TestWithParam<bool> {};

// The demo's own reader gets the eighteen times, from the archive and from
// a plain file beside it.
TEST_P(TimingMakerRead, GivesTheSectionTimes)
{
    bool packed = GetParam();
    TempDir dir;
    PackedFile file = made_timing();
    std::string error;
    ASSERT_TRUE(write_archive(dir.file("Data"), {packed ? file : PackedFile{"other.dat", {'x'}}}, &error)) << error;
    if (!packed) dir.write("timing.dat", file.bytes);
    ChangeDir cd(dir.path);
    data_mount("Data");
    read_timing("timing.dat");
    data_unmount();
    ASSERT_EQ(section_start_count, 18);
    for (int k = 0; k < 18; ++k) EXPECT_FLOAT_EQ(section_start[k], expected_times[k]) << "entry " << k;
    free_timing();
}

INSTANTIATE_TEST_SUITE_P(ArchiveAndLoose, TimingMakerRead, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& test) { return test.param ? "Packed" : "Loose"; });

}  // namespace
