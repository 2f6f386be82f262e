// Recorded runs of plx_karvel: refused options, a capture's video and
// sound, identical frames from two runs, stills that match the video, the
// first frame at another size, and every section at frames from a
// millisecond to seconds long. They render off screen, so no X display is
// given to them.
#include "../animation/named_case.h"
#include "datakit/music/music.h"
#include "datakit/timing.h"
#include "support/demo_assets.h"
#include "support/process.h"
#include "support/sound_match.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> headless = {"DISPLAY=", "WAYLAND_DISPLAY=", "KARVEL_UNATTENDED=yes"};

ProcessResult karvel(const TempDir& dir, const std::vector<std::string>& arguments, double timeout = 300.0)
{
    ProcessOptions options;
    options.directory = dir.path;
    options.environment = headless;
    options.timeout_seconds = timeout;
    return run_process(KARVEL_BIN, arguments, options);
}

struct Refusal {
    std::vector<std::string> arguments;
    const char* message;
    bool usage;  // a word it cannot take: the usage follows; a file that says no: the reason alone
};

TEST(RecordedRunOptions, BadWordsStopBeforeAnythingIsRendered)
{
    TempDir dir;
    dir.write("taken.mp4", std::string("keep me"));
    const Refusal cases[] = {
        {{"--capture", "a.mp4", "--fps", "0"}, "--fps must lie above 0", true},
        {{"--capture", "a.mp4", "--length", "-3"}, "--length must be above 0", true},
        {{"--capture", "a.mp4", "--size", "644x480"}, "multiples of 8", true},
        {{"--stills", "5,x", "--out", "s"}, "bad value for --stills", true},
        {{"--stills", "5"}, "--stills needs --out", true},
        {{"--capture", "a.mp4", "--speed", "2"}, "unknown option --speed", true},
        {{"--bogus"}, "unknown option --bogus", true},
        {{"--capture", "a.mp4", "--bogus"}, "unknown option --bogus", true},
        {{"--capture"}, "--capture needs a value", true},
        {{"--capture", "/nonexistent/folder/a.mp4"}, "cannot write into /nonexistent/folder: the folder does not exist",
         false},
        {{"--capture", "nodir/clip.mp4"}, "cannot write into nodir: the folder does not exist", false},
        {{"--capture", "taken.mp4/clip.mp4"}, "cannot write into taken.mp4: it is no folder", false},
        {{"--stills", "5", "--out", "nodir/stills"}, "cannot write into nodir: the folder does not exist", false},
        {{"--capture", "taken.mp4"}, "taken.mp4 exists already", false},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.message);
        ProcessResult result = karvel(dir, c.arguments, 30.0);
        EXPECT_EQ(result.exit_code, 2);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find("usage: plx_karvel") != std::string::npos, c.usage) << result.err;
    }
    EXPECT_EQ(dir.read("taken.mp4"), "keep me");
    EXPECT_FALSE(dir.exists("a.mp4"));
    EXPECT_FALSE(dir.exists("a"));
    EXPECT_FALSE(dir.exists("nodir"));
    EXPECT_FALSE(dir.exists("PLX_Karvel.log"));
}

TEST(RecordedRunOptions, HelpGoesToStandardOutput)
{
    TempDir dir;
    for (const char* word : {"--help", "-h"}) {
        ProcessResult result = karvel(dir, {word}, 30.0);
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_NE(result.out.find("--capture FILE.mp4"), std::string::npos);
        EXPECT_TRUE(result.err.empty()) << result.err;
    }
}

struct RecordedRun : ::testing::Test {
    TempDir dir;
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(link_demo_assets(dir.path, &error)) << error;
    }
};

ProcessResult probe(const std::string& file, const std::string& stream)
{
    return run_process("/usr/bin/ffprobe", {"-v", "error", "-select_streams", stream, "-count_frames", "-show_entries",
                                            "stream=codec_name,nb_read_frames,duration", "-of", "default=nw=1", file});
}

// The frame of an MP4 as raw RGB, decoded by ffmpeg.
std::string video_frame(const std::string& file, int number)
{
    ProcessResult result =
        run_process("/usr/bin/ffmpeg", {"-v", "error", "-i", file, "-vf", "select=eq(n\\," + std::to_string(number) + ")",
                                        "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    return result.out;
}

// A TGA written by the demo: 18-byte header, BGR rows bottom-up; returned
// as RGB rows top-down like a decoded video frame.
std::string tga_as_rgb(const std::string& tga, int width, int height)
{
    std::string rgb(static_cast<size_t>(width * height * 3), '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            size_t from = 18 + static_cast<size_t>(((height - 1 - y) * width + x) * 3);
            size_t to = static_cast<size_t>((y * width + x) * 3);
            rgb[to] = tga[from + 2];
            rgb[to + 1] = tga[from + 1];
            rgb[to + 2] = tga[from];
        }
    return rgb;
}

double mean_difference(const std::string& a, const std::string& b)
{
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i) sum += std::abs(static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]));
    return sum / static_cast<double>(a.size());
}

const double half_frame = 0.5 / 30.0;

// The sound track of an MP4 as 16-bit stereo at the soundtrack's rate,
// from the stream's first sample on, decoded by ffmpeg.
std::vector<int16_t> mp4_sound(const std::string& file)
{
    ProcessResult raw = run_process("/usr/bin/ffmpeg", {"-v", "error", "-i", file, "-map", "0:a", "-f", "s16le", "-ac", "2",
                                                        "-ar", std::to_string(music_rate), "-"});
    std::vector<int16_t> stereo(raw.out.size() / 2);
    std::copy_n(raw.out.data(), stereo.size() * 2, reinterpret_cast<char*>(stereo.data()));
    return stereo;
}

TEST_F(RecordedRun, TenSecondsAtThirtyMakeThreeHundredFramesAndTenSecondsOfSound)
{
    if (access("/usr/bin/ffmpeg", X_OK) != 0) GTEST_SKIP() << "no ffmpeg";
    ProcessResult run = karvel(dir, {"--capture", "clip.mp4", "--from", "60", "--length", "10", "--fps", "30"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.err.find("frame 300 of 300"), std::string::npos) << run.err;
    EXPECT_FALSE(dir.exists("clip.mp4.sound.wav"));

    ProcessResult video = probe(dir.file("clip.mp4"), "v");
    EXPECT_NE(video.out.find("codec_name=h264"), std::string::npos) << video.out;
    EXPECT_NE(video.out.find("nb_read_frames=300"), std::string::npos) << video.out;
    ProcessResult audio = probe(dir.file("clip.mp4"), "a");
    EXPECT_NE(audio.out.find("codec_name=aac"), std::string::npos) << audio.out;
    size_t at = audio.out.find("duration=");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NEAR(std::atof(audio.out.c_str() + at + 9), 10.0, 0.05);
    // In step to the frame: both streams start together, and the sound at
    // any moment of the video is the soundtrack at 60 s plus that moment.
    ProcessResult starts = run_process("/usr/bin/ffprobe", {"-v", "error", "-show_entries", "stream=start_time", "-of",
                                                            "csv=p=0", dir.file("clip.mp4")});
    double video_start = 0.0, audio_start = 0.0;
    ASSERT_EQ(std::sscanf(starts.out.c_str(), "%lf %lf", &video_start, &audio_start), 2) << starts.out;
    EXPECT_NEAR(audio_start, video_start, half_frame);
    const std::vector<int16_t> sound = mp4_sound(dir.file("clip.mp4"));
    // Controls: the track's start (no seek at all) and a stretch before.
    EXPECT_EQ(soundtrack_mismatch(sound, size_t(0.25 * music_rate), 60.25, half_frame, {0.0, 55.0}), "");
    EXPECT_EQ(soundtrack_mismatch(sound, size_t(9.25 * music_rate), 69.25, half_frame), "");

    // The still at 65 s of a run from 60 is frame 150 of the video.
    ProcessResult still = karvel(dir, {"--stills", "65", "--from", "60", "--fps", "30", "--out", "stills"});
    ASSERT_EQ(still.exit_code, 0) << still.err;
    std::string expected = tga_as_rgb(dir.read("stills/still-00.tga"), 640, 480);
    std::string frame = video_frame(dir.file("clip.mp4"), 150);
    ASSERT_EQ(frame.size(), expected.size());
    EXPECT_LT(mean_difference(frame, expected), 2.0);

    ProcessResult again = karvel(dir, {"--capture", "clip.mp4", "--from", "60", "--length", "1"});
    EXPECT_EQ(again.exit_code, 2);

    // A still the demo never reaches is an error, not a missing file.
    ProcessResult late = karvel(dir, {"--stills", "362.9,400", "--from", "362", "--out", "late"});
    EXPECT_EQ(late.exit_code, 1);
    EXPECT_NE(late.err.find("The still at 400 s lies at or after the demo's end"), std::string::npos) << late.err;
    EXPECT_TRUE(dir.exists("late/still-00.tga"));
}

// The second run asks for a video, but finds no ffmpeg on its PATH: it
// writes the same images and sound.
TEST_F(RecordedRun, TwoRunsGiveIdenticalFramesAndTheSoundFromTheStartSecond)
{
    const std::vector<std::string> words = {"--from", "60", "--length", "2", "--fps", "30", "--size", "320x240"};
    for (const char* name : {"one.mp4", "two.mp4"}) {
        const bool images = std::string(name) == "one.mp4";
        std::vector<std::string> arguments = {"--capture", name};
        arguments.insert(arguments.end(), words.begin(), words.end());
        if (images) arguments.push_back("--images");
        std::vector<std::string> environment = headless;
        if (!images) environment.push_back("PATH=" + dir.path);
        ProcessResult run = run_process(KARVEL_BIN, arguments, {dir.path, environment, 300.0});
        ASSERT_EQ(run.exit_code, 0) << run.err;
    }
    EXPECT_FALSE(dir.exists("two.mp4"));
    for (int frame = 0; frame < 60; ++frame) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame%06d.tga", frame);
        ASSERT_TRUE(dir.exists(std::string("one") + name)) << name;
        EXPECT_EQ(dir.read(std::string("one") + name), dir.read(std::string("two") + name)) << name;
    }
    EXPECT_FALSE(dir.exists("one/frame000060.tga"));
    EXPECT_EQ(dir.read("one/sound.wav"), dir.read("two/sound.wav"));
    const std::vector<int16_t> sound = wav_stereo_samples(dir.read("one/sound.wav"));
    EXPECT_EQ(sound.size(), 2u * 2u * music_rate);  // 2 s of 16-bit stereo
    // The soundtrack from 60 s to the block where it starts, and at the same
    // pace to the end; not the track's start, nor a stretch before.
    EXPECT_EQ(soundtrack_mismatch(sound, 0, 60.0, 0.001, {0.0, 55.0}), "");
    EXPECT_EQ(soundtrack_mismatch(sound, size_t(1.7 * music_rate), 61.7, 0.001), "");
}

}  // namespace

namespace {

// Every section with its part, from the first second to the end: a coarse
// recorded run through the whole demo ends by itself with every frame.
TEST_F(RecordedRun, TheWholeDemoPlaysToItsEnd)
{
    ProcessResult run = karvel(dir, {"--capture", "all.mp4", "--images", "--fps", "2", "--size", "160x120"}, 900.0);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(dir.exists("all/frame000725.tga"));  // 363 s at 2 frames a second
    EXPECT_FALSE(dir.exists("all/frame000726.tga"));
}

}  // namespace

namespace {

// The glow stage follows its probes on the processor; reading every probe
// back instead must give the very same frames where glows and flares fill
// the screen.
TEST_F(RecordedRun, FollowedProbesGiveTheFramesOfReadProbes)
{
    struct Window {
        const char* from;
        const char* times;
    };
    const Window windows[] = {{"52", "54,56"}, {"125", "127,130"}, {"290", "292,294"}, {"314", "316"}};
    for (const Window& window : windows) {
        std::vector<std::string> frames[2];
        for (int way = 0; way < 2; ++way) {
            const std::string out = std::string("probes") + window.from + (way ? "read" : "followed");
            ProcessOptions options;
            options.directory = dir.path;
            options.environment = headless;
            options.environment.push_back(way ? "KARVEL_GLOW_PROBES=read" : "KARVEL_GLOW_PROBES=");
            ProcessResult run = run_process(KARVEL_BIN, {"--stills", window.times, "--from", window.from, "--out", out},
                                            options);
            ASSERT_EQ(run.exit_code, 0) << run.err;
            for (int i = 0; dir.exists(out + "/still-0" + std::to_string(i) + ".tga"); ++i)
                frames[way].push_back(dir.read(out + "/still-0" + std::to_string(i) + ".tga"));
        }
        ASSERT_FALSE(frames[0].empty());
        EXPECT_EQ(frames[0], frames[1]) << "from " << window.from;
    }
}

}  // namespace

namespace {

// The first frame of a run at another size than 640x480 shows the whole
// picture, as the 640x480 run does, not a corner of it enlarged.
TEST_F(RecordedRun, FirstFrameAtAnotherSizeShowsTheWholePicture)
{
    for (const char* size : {"640x480", "320x240"}) {
        ProcessResult run = karvel(dir, {"--stills", "195", "--from", "195", "--size", size, "--out", size});
        ASSERT_EQ(run.exit_code, 0) << run.err;
    }
    const std::string large = tga_as_rgb(dir.read("640x480/still-00.tga"), 640, 480);
    const std::string small = tga_as_rgb(dir.read("320x240/still-00.tga"), 320, 240);
    std::string reduced(small.size(), '\0');
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += static_cast<unsigned char>(large[((2 * y + dy) * 640 + 2 * x + dx) * 3 + c]);
                reduced[(y * 320 + x) * 3 + c] = static_cast<char>(sum / 4);
            }
    EXPECT_LT(mean_difference(small, reduced), 6.0);
}

}  // namespace

namespace {

// After a stall (a suspended machine, a debugger) one frame can last
// seconds; a busy loop gives frames of a millisecond. Every section must
// play on at any frame length and wherever the frames fall: nothing stops,
// and the renderer's input check (every face corner inside its own mesh)
// passes on every frame.
struct FramePace {
    const char* name;
    double seconds;               // the length of every frame
    std::vector<double> phases;   // where the first frame falls, in frame lengths
    double stretch;               // seconds played across each section start; 0: the whole demo in one run
};

std::ostream& operator<<(std::ostream& os, const FramePace& pace) { return os << pace.name; }

const FramePace paces[] = {
    {"millisecond", 0.001, {0.0}, 0.1},
    {"twentieth", 0.05, {0.4}, 0.0},
    {"third", 0.35, {0.0, 0.4}, 0.0},
    {"stall_2_5", 2.5, {0.0, 0.4, 0.75}, 0.0},
    {"stall_2_857", 1.0 / 0.35, {0.0, 0.4, 0.75}, 0.0},
    {"stall_7", 7.0, {0.0, 0.4, 0.75}, 0.0},
};

struct LongAndShortFrames : RecordedRun, ::testing::WithParamInterface<FramePace> {
    // Plays from `from` up to the last frame before `until` as a run of
    // stills that keeps only that frame.
    void play(double from, double until)
    {
        const FramePace& pace = GetParam();
        const long last = static_cast<long>(std::floor((until - 0.001 - from) / pace.seconds));
        char words[3][32];
        std::snprintf(words[0], sizeof words[0], "%.6f", from + static_cast<double>(last) * pace.seconds);
        std::snprintf(words[1], sizeof words[1], "%.6f", from);
        std::snprintf(words[2], sizeof words[2], "%.9g", 1.0 / pace.seconds);
        const std::string out = "from" + std::string(words[1]);
        ProcessResult run = karvel(dir, {"--stills", words[0], "--from", words[1], "--fps", words[2], "--size",
                                         "160x120", "--out", out});
        EXPECT_EQ(run.exit_code, 0) << "from " << words[1] << ", " << last + 1 << " frames: " << run.err;
        EXPECT_TRUE(dir.exists(out + "/still-00.tga")) << "from " << words[1];
    }
};

TEST_P(LongAndShortFrames, EverySectionPlaysOn)
{
    const FramePace& pace = GetParam();
    const double end = demo_section_times[demo_section_time_count - 1];
    for (double phase : pace.phases) {
        const double offset = phase * pace.seconds;
        if (pace.stretch == 0.0) {
            play(offset, end);
            continue;
        }
        for (int k = 0; k + 1 < demo_section_time_count; ++k) {
            const double from = std::max(0.0, demo_section_times[k] - pace.stretch / 2) + offset;
            play(from, from + pace.stretch);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paces, LongAndShortFrames, ::testing::ValuesIn(paces), case_name<FramePace>);

}  // namespace
