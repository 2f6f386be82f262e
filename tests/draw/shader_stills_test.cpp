// The demo drawn by the shader backend (KARVEL_DRAW=shader, an OpenGL ES 2
// context) against the fixed-function backend: one still in every section,
// each within a mean difference of 0.3 % of full scale. The browser draws
// with the same backend, so this is the browser's drawing without a browser.
#include "support/demo_assets.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// One second inside each of the 17 sections, and the mirror room's credits
// (30 s), the only quads the demo draws.
const int section_seconds[] = {20, 30, 62, 80, 86, 111, 150, 180, 210, 223, 240, 247, 260, 270, 301, 340, 352, 360};

void stills(const TempDir& dir, const char* backend, const std::string& seconds)
{
    ProcessOptions options;
    options.directory = dir.path;
    options.environment = {"DISPLAY=", "WAYLAND_DISPLAY=", "KARVEL_UNATTENDED=yes", std::string("KARVEL_DRAW=") + backend};
    options.timeout_seconds = 900.0;
    ProcessResult run = run_process(
        KARVEL_BIN, {"--stills", seconds, "--fps", "10", "--size", "160x120", "--out", backend}, options);
    ASSERT_EQ(run.exit_code, 0) << run.err;
}

// Mean difference of two TGA files' pixel bytes in percent of full scale.
double difference_percent(const std::string& a, const std::string& b)
{
    if (a.size() != b.size() || a.size() <= 18) return 100.0;
    double sum = 0.0;
    for (size_t i = 18; i < a.size(); ++i)
        sum += std::abs(static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]));
    return sum / static_cast<double>(a.size() - 18) / 255.0 * 100.0;
}

TEST(ShaderStills, EverySectionWithinAThirdOfAPercentOfFixedFunction)
{
    TempDir dir;
    std::string error;
    ASSERT_TRUE(link_demo_assets(dir.path, &error)) << error;
    std::string all;
    for (int second : section_seconds) all += (all.empty() ? "" : ",") + std::to_string(second);
    stills(dir, "fixed", all);
    stills(dir, "shader", all);
    for (size_t i = 0; i < std::size(section_seconds); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/still-%02zu.tga", i);
        const std::string fixed = dir.read(std::string("fixed") + name), shader = dir.read(std::string("shader") + name);
        ASSERT_FALSE(fixed.empty()) << name;
        const double percent = difference_percent(fixed, shader);
        std::printf("%d s: %.3f %%\n", section_seconds[i], percent);
        EXPECT_LE(percent, 0.3) << "at " << section_seconds[i] << " s";
    }
}

}  // namespace
