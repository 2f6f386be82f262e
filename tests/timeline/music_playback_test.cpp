// What the player really plays: SDL's disk audio driver writes the mixed
// sound of a run to a file (44100 Hz, 16-bit, stereo, as the player opens
// it), which is compared with the soundtrack rendered straight from its
// score.
#include "datakit/music/music.h"
#include "support/demo_assets.h"
#include "support/demo_process.h"
#include "support/preload_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const int block = 8;  // frames averaged into one value of the compared signals
const double block_seconds = double(block) / music_rate;

// Left plus right, averaged over blocks of frames.
std::vector<float> blocks_of(const int16_t* stereo, size_t frames)
{
    std::vector<float> out(frames / block, 0.0f);
    for (size_t i = 0; i < out.size() * block; ++i)
        out[i / block] += float(stereo[2 * i]) + float(stereo[2 * i + 1]);
    return out;
}

struct Match {
    double correlation = -1.0;
    size_t at = 0;  // in blocks
};

// The best normalised correlation of needle with an equal stretch of hay.
Match best_match(const std::vector<float>& needle, const std::vector<float>& hay)
{
    double needle_energy = 0.0;
    for (float v : needle) needle_energy += double(v) * v;
    Match best;
    for (size_t at = 0; at + needle.size() <= hay.size(); ++at) {
        double product = 0.0, energy = 0.0;
        for (size_t i = 0; i < needle.size(); ++i) {
            product += double(needle[i]) * hay[at + i];
            energy += double(hay[at + i]) * hay[at + i];
        }
        double correlation = energy > 0.0 ? product / std::sqrt(needle_energy * energy) : 0.0;
        if (correlation > best.correlation) best = {correlation, at};
    }
    return best;
}

std::vector<float> soundtrack(float from_seconds, float seconds)
{
    std::vector<int16_t> stereo;
    render_music(from_seconds, seconds, &stereo);
    return blocks_of(stereo.data(), stereo.size() / 2);
}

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
    std::vector<float> needle = blocks_of(&audio[2 * needle_start], needle_frames);

    Match right = best_match(needle, soundtrack(59.75f, 1.5f));
    double heard_at = 59.75 + double(right.at) * block_seconds;
    double expected_at = 60.0 + double(needle_start - music_start) / music_rate;
    EXPECT_GT(right.correlation, 0.8);
    EXPECT_NEAR(heard_at, expected_at, 0.1);
    // The track's beginning (a player that did not seek) and a nearby stretch.
    for (float wrong_from : {0.0f, 54.5f}) {
        Match wrong = best_match(needle, soundtrack(wrong_from, 1.5f));
        EXPECT_LT(wrong.correlation, right.correlation - 0.3)
            << "matches near second " << wrong_from << " as well as at " << heard_at;
    }
}

TEST_F(MusicRun, NosoundOpensNoAudio)
{
    ProcessResult result = run({"window", "nosound", "pos60"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_TRUE(read_samples(dir.file("audio.raw")).empty());
}

}  // namespace
