// The whole demo drawn in batches against the demo drawn face by face
// (KARVEL_FACE_PATH=single): stills in every section must agree to within
// the rounding of a two-pass blend. A missing face, a changed order or a
// changed glow shows as a block of pixels that differ.
#include "support/demo_assets.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

enum { WIDTH = 640, HEIGHT = 480, BLOCK = 16 };

// A still two seconds into its run, one or more per section.
const int still_seconds[] = {12, 40, 75, 85, 100, 140, 180, 210, 223, 235, 247, 258, 300, 340, 352};

std::string still(const TempDir& dir, int second, const char* path)
{
    const std::string out = std::string(path) + "-" + std::to_string(second);
    ProcessOptions options;
    options.directory = dir.path;
    options.environment = {"DISPLAY=", "WAYLAND_DISPLAY=", "KARVEL_UNATTENDED=yes", std::string("KARVEL_FACE_PATH=") + path};
    options.timeout_seconds = 300.0;
    ProcessResult run = run_process(KARVEL_BIN,
                                    {"--stills", std::to_string(second), "--from", std::to_string(second - 2), "--out", out},
                                    options);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return dir.exists(out + "/still-00.tga") ? dir.read(out + "/still-00.tga") : std::string();
}

struct Difference {
    double mean;         // over every channel, in steps of 255
    double worst_block;  // the largest mean over a block of 16 x 16 pixels
};

Difference difference(const std::string& a, const std::string& b)
{
    const size_t header = 18;
    double total = 0.0, worst = 0.0;
    for (int by = 0; by < HEIGHT; by += BLOCK)
        for (int bx = 0; bx < WIDTH; bx += BLOCK) {
            double block = 0.0;
            for (int y = by; y < by + BLOCK; ++y)
                for (int x = bx * 3; x < (bx + BLOCK) * 3; ++x) {
                    const size_t at = header + static_cast<size_t>(y * WIDTH * 3 + x);
                    block += std::abs(static_cast<unsigned char>(a[at]) - static_cast<unsigned char>(b[at]));
                }
            total += block;
            worst = std::max(worst, block / (BLOCK * BLOCK * 3));
        }
    return {total / (WIDTH * HEIGHT * 3), worst};
}

TEST(BatchedPictures, StillsOfEverySectionMatchTheFaceByFaceStills)
{
    TempDir dir;
    std::string error;
    ASSERT_TRUE(link_demo_assets(dir.path, &error)) << error;
    for (int second : still_seconds) {
        SCOPED_TRACE("demo second " + std::to_string(second));
        const std::string single = still(dir, second, "single");
        const std::string batched = still(dir, second, "batched");
        ASSERT_EQ(single.size(), 18u + WIDTH * HEIGHT * 3);
        ASSERT_EQ(batched.size(), single.size());
        const Difference d = difference(single, batched);
        EXPECT_LE(d.mean, 0.005 * 255.0);
        EXPECT_LE(d.worst_block, 2.0);
    }
}

}  // namespace
