// karvel-view --model: a contact sheet of the messiah built by the data kit
// shows the figure standing in frame 0 and lying in frame 183, each whole
// inside its own cell on black; frames and models the demo does not have
// are refused once the models are loaded.
#include "datakit/characters/characters.h"
#include "support/demo_process.h"
#include "support/preload_files.h"
#include "support/process.h"
#include "support/temp_dir.h"
#include "tga_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int CELL_WIDTH = 160, CELL_HEIGHT = 240;

// The glows, flares and font, and the three characters as the data kit
// makes them, as loose files.
void write_character_files(const TempDir& dir)
{
    write_preload_files(dir);
    AssetSet assets;
    make_characters(&assets);
    for (const PackedFile& file : assets.packed) dir.write(file.name, file.bytes);
}

ProcessResult run_view(const TempDir& dir, const std::vector<std::string>& words)
{
    return run_process(KARVEL_VIEW_BIN, words, {dir.path, {"KARVEL_UNATTENDED=yes"}, 120});
}

// Pixels (x, y from the bottom left) that are not black inside one cell,
// leaving out the frame number in its top left corner.
struct Extent {
    int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1, count = 0;
};

Extent figure_extent(const Tga& tga, int cell)
{
    Extent e;
    for (int y = 0; y < CELL_HEIGHT; ++y)
        for (int x = 0; x < CELL_WIDTH; ++x) {
            const bool label = x < CELL_WIDTH / 2 && y > CELL_HEIGHT - 40;
            if (label || is_black(tga.pixel(cell * CELL_WIDTH + x, y))) continue;
            e.left = std::min(e.left, x), e.right = std::max(e.right, x);
            e.bottom = std::min(e.bottom, y), e.top = std::max(e.top, y);
            ++e.count;
        }
    return e;
}

TEST(ViewerModelSheet, ShowsEachFrameWholeInItsCell)
{
    if (!have_display()) GTEST_SKIP() << "no X display";
    TempDir dir;
    write_character_files(dir);
    const ProcessResult run = run_view(dir, {"--model", "messiah.mdl", "--sheet", "0,183", "--size", "160x240",
                                             "--out", "sheet.tga"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const Tga tga = read_tga(dir.read("sheet.tga"));
    ASSERT_EQ(tga.bytes.size(), 18u + 2u * CELL_WIDTH * CELL_HEIGHT * 3u);
    ASSERT_EQ(tga.width, 2 * CELL_WIDTH);
    ASSERT_EQ(tga.height, CELL_HEIGHT);
    for (int cell = 0; cell < 2; ++cell) {
        for (int x : {2, CELL_WIDTH - 3})
            for (int y : {2, CELL_HEIGHT - 3})
                EXPECT_PRED1(is_black, tga.pixel(cell * CELL_WIDTH + x, y)) << "cell " << cell << " corner " << x << ", " << y;
        const Extent e = figure_extent(tga, cell);
        EXPECT_GT(e.count, 300) << "cell " << cell << ": the figure is missing or tiny";
        EXPECT_TRUE(e.left > 0 && e.right < CELL_WIDTH - 1 && e.bottom > 0 && e.top < CELL_HEIGHT - 1)
            << "cell " << cell << ": the figure runs out of its cell";
        const int width = e.right - e.left + 1, height = e.top - e.bottom + 1;
        if (cell == 0) {
            EXPECT_GT(height, 2 * width) << "frame 0 stands";
            EXPECT_GT(height, CELL_HEIGHT / 3) << "frame 0 fills a fair part of the cell";
            EXPECT_NEAR((e.left + e.right) / 2, CELL_WIDTH / 2, CELL_WIDTH / 6) << "frame 0 stands in the middle";
        } else {
            EXPECT_GT(width, 2 * height) << "frame 183 lies on the ground";
        }
    }
}

struct RefusedModelCase {
    const char* name;
    std::vector<std::string> words;
    const char* message;
};

// These need the models loaded, so a display and the data.
TEST(ViewerModelSheet, RefusesFramesAndModelsTheDemoDoesNotHave)
{
    if (!have_display()) GTEST_SKIP() << "no X display";
    TempDir dir;
    write_character_files(dir);
    dir.write("other.mdl", dir.read("messiah.mdl"));
    const RefusedModelCase cases[] = {
        {"frame_past_the_end", {"--model", "messiah.mdl", "--sheet", "0,205", "--out", "a.tga"},
         "messiah.mdl has frames 0 to 204, not 205"},
        {"range_past_the_end", {"--model", "father.mdl", "--frames", "200-210"}, "father.mdl has frames 0 to 204, not 200 to 210"},
        {"not_preloaded", {"--model", "other.mdl", "--sheet", "0", "--out", "a.tga"},
         "other.mdl is not one of the models the demo loads (messiah.mdl, father.mdl, wolfguy.mdl)"},
    };
    for (const RefusedModelCase& c : cases) {
        const ProcessResult run = run_view(dir, c.words);
        EXPECT_EQ(run.exit_code, 1) << c.name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
        EXPECT_FALSE(dir.exists("a.tga")) << c.name;
    }
}

}  // namespace
