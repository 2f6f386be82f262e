// What the player really plays: SDL's disk audio driver writes the mixed
// sound of a run to a file (44100 Hz, 16-bit, stereo, as the player opens
// it), which is compared with the soundtrack rendered straight from its
// score.
#include "datakit/music/music.h"
#include "support/demo_assets.h"
#include "support/demo_process.h"
#include "support/preload_files.h"
#include "support/sound_match.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<int16_t> read_samples(const std::string& path)
{
    std::error_code failed;
    auto size = std::filesystem::file_size(path, failed);
    std::vector<int16_t> samples(failed ? 0 : size / 2);
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file) {
        samples.resize(std::fread(samples.data(), 2, samples.size(), file));
        std::fclose(file);
    }
    return samples;
}

struct MusicRun : ::testing::Test {
    TempDir dir;

    void SetUp() override
    {
        if (!have_display()) GTEST_SKIP() << "no X display";
        std::string error;
        ASSERT_TRUE(link_demo_assets(dir.path, &error)) << error;
        // Our own short timeline; never write through a link into the assets.
        std::filesystem::remove(dir.file("timing.dat"));
        std::vector<float> times;
        for (int k = 0; k < 17; ++k) times.push_back(57.0f + 0.25f * float(k));
        times.push_back(63.0f);
        dir.write("timing.dat", timing_lines(times));
    }
    ProcessResult run(const std::vector<std::string>& words)
    {
        return run_process(KARVEL_BIN, words,
                           {dir.path,
                            {"KARVEL_UNATTENDED=yes", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + dir.file("audio.raw")},
                            120.0});
    }
};

TEST_F(MusicRun, PlaysTheSoundtrackFromTheStartSecond)
{
    ProcessResult result = run({"window", "pos60"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    std::vector<int16_t> audio = read_samples(dir.file("audio.raw"));

    // The mixer writes exact silence until the music starts.
    size_t first = 0;
    while (first < audio.size() && audio[first] == 0) ++first;
    size_t music_start = first / 2;
    size_t needle_start = music_start + music_rate / 4;
    size_t needle_frames = music_rate / 2;
    ASSERT_GE(audio.size() / 2, needle_start + needle_frames) << "too little music in the capture";
    std::vector<float> needle = sound_blocks(&audio[2 * needle_start], needle_frames);

    SoundMatch right = find_in_soundtrack(needle, 59.75f, 1.5f);
    double expected_at = 60.0 + double(needle_start - music_start) / music_rate;
    EXPECT_GT(right.correlation, 0.8);
    EXPECT_NEAR(right.second, expected_at, 0.1);
    // The track's beginning (a player that did not seek) and a nearby stretch.
    for (float wrong_from : {0.0f, 54.5f}) {
        SoundMatch wrong = find_in_soundtrack(needle, wrong_from, 1.5f);
        EXPECT_LT(wrong.correlation, right.correlation - 0.3)
            << "matches near second " << wrong_from << " as well as at " << right.second;
    }
}

TEST_F(MusicRun, NosoundOpensNoAudio)
{
    ProcessResult result = run({"window", "nosound", "pos60"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_TRUE(read_samples(dir.file("audio.raw")).empty());
}

}  // namespace

namespace {

// "player: clock C music M frame F" lines of the trace.
struct ClockLine {
    double clock, music, frame;
};

std::vector<ClockLine> clock_lines(const std::string& err)
{
    std::vector<ClockLine> lines;
    size_t at = 0;
    while ((at = err.find("player: clock ", at)) != std::string::npos) {
        ClockLine line = {};
        if (std::sscanf(err.c_str() + at, "player: clock %lf music %lf frame %lf", &line.clock, &line.music,
                        &line.frame) == 3)
            lines.push_back(line);
        ++at;
    }
    return lines;
}

// Left from the first seconds goes back to the start; a quarter of a second
// later the music plays what the demo shows, within one of its frames.
TEST_F(MusicRun, AfterASeekTheMusicKeepsToTheDemosClock)
{
    DemoProcess demo;
    ASSERT_TRUE(start_demo(&demo, dir.path, {"window", "pos57"},
                           {"KARVEL_UNATTENDED=yes", "KARVEL_PLAYER_TRACE=1", "SDL_AUDIODRIVER=dummy"}));
    ASSERT_TRUE(find_demo_window(&demo)) << "no window (or no xdotool)";
    xdotool({"key", "--window", demo.window, "Left"});
    ProcessResult result = finish_demo(&demo, 60.0);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    ASSERT_NE(result.err.find("player: message 10 57 0"), std::string::npos) << result.err;
    const std::vector<ClockLine> lines = clock_lines(result.err);
    ASSERT_FALSE(lines.empty()) << result.err;
    const ClockLine& first = lines.front();
    EXPECT_NEAR(first.clock, 57.25, 0.25) << result.err;
    // One frame: the frame's own time, or a frame at 30 per second when the
    // frames come faster (the mixer's position moves in steps of its
    // buffer, some 20 ms with the dummy driver on a busy machine).
    EXPECT_NEAR(first.music, first.clock, std::max(first.frame, 1.0 / 30.0)) << result.err;
}

}  // namespace
