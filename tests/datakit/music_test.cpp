#include "datakit/music/dsp.h"
#include "datakit/music/music.h"
#include "datakit/timing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Level in dBFS of the stretch [from, to) seconds of stereo that starts at
// `origin` seconds; only the frequencies between low_hz and high_hz count
// when they are given (simple one-pole filters).
double level_db(const std::vector<int16_t>& stereo, double origin, double from, double to, double low_hz = 0.0,
                double high_hz = 0.0)
{
    size_t first = static_cast<size_t>((from - origin) * music_rate);
    size_t last = std::min(stereo.size() / 2, static_cast<size_t>((to - origin) * music_rate));
    double high_pass = low_hz > 0.0 ? std::exp(-2.0 * M_PI * low_hz / music_rate) : 0.0;
    double low_pass = high_hz > 0.0 ? std::exp(-2.0 * M_PI * high_hz / music_rate) : 0.0;
    double smooth_low = 0.0, smooth_high = 0.0, sum = 0.0;
    for (size_t i = first; i < last; ++i) {
        double x = (stereo[2 * i] + stereo[2 * i + 1]) / 65536.0;
        smooth_high = high_pass * smooth_high + (1.0 - high_pass) * x;
        double band = low_hz > 0.0 ? x - smooth_high : x;
        smooth_low = low_pass * smooth_low + (1.0 - low_pass) * band;
        double y = high_hz > 0.0 ? smooth_low : band;
        sum += y * y;
    }
    return 10.0 * std::log10(sum / static_cast<double>(std::max<size_t>(1, last - first)) + 1e-12);
}

struct Moment {
    const char* what;
    double quiet_from, quiet_to, loud_from, loud_to;
    double at_least_db;  // how much louder the loud stretch is
};

const Moment moments[] = {
    {"the intro is darker than the first drive", 4.0, 22.0, 66.0, 80.0, 6.0},
    {"the mirror shatters at 61 s", 58.5, 60.9, 61.0, 62.5, 6.0},
    {"the beat drops at 64 s", 62.8, 63.9, 64.0, 66.0, 3.0},
    {"the oil room flashes at 127.7 s", 124.0, 126.0, 127.7, 128.7, 3.0},
    {"the night flashes white at 265 s", 261.5, 264.0, 265.0, 266.0, 3.0},
    {"the night comes back with a flash at 280 s", 278.0, 279.9, 280.0, 281.0, 3.0},
    {"the water is calm after the tunnel", 228.0, 242.0, 200.0, 216.0, 8.0},
    {"the music has faded out by 363 s", 362.5, 363.0, 340.0, 346.0, 20.0},
};

void expect_moments(const std::vector<int16_t>& track)
{
    for (const Moment& m : moments) {
        double quiet = level_db(track, 0.0, m.quiet_from, m.quiet_to);
        double loud = level_db(track, 0.0, m.loud_from, m.loud_to);
        EXPECT_GE(loud - quiet, m.at_least_db) << m.what << ": " << quiet << " dB then " << loud << " dB";
    }
    EXPECT_LT(level_db(track, 0.0, 363.0, music_seconds), -80.0) << "silence after the end";
}

// Every section start brings a new sound: the level of the bass, the middle
// or the highs moves by several dB from the second before to the second after.
void expect_section_changes(const std::vector<int16_t>& track)
{
    const double bands[3][2] = {{0.0, 200.0}, {200.0, 2000.0}, {2000.0, 0.0}};
    for (int k = 1; k < demo_section_time_count; ++k) {
        double t = demo_section_times[k];
        double change = 0.0;
        for (const auto& band : bands) {
            double before = level_db(track, 0.0, t - 1.5, t - 0.25, band[0], band[1]);
            double after = level_db(track, 0.0, t + 0.1, t + 1.35, band[0], band[1]);
            change = std::max(change, std::fabs(after - before));
        }
        EXPECT_GE(change, 4.0) << "no change heard at " << t << " s";
    }
}

// Level in dB of the stretch [from, to) seconds of a whole-track render in
// the band low_hz to high_hz, through two band edges of four poles each.
double band_db(const std::vector<int16_t>& track, double from, double to, float low_hz, float high_hz)
{
    FilterCoefficients high, low;
    set_filter(&high, low_hz, 0.3f);
    set_filter(&low, high_hz, 0.3f);
    FilterState states[4];
    size_t first = static_cast<size_t>(from * music_rate), last = static_cast<size_t>(to * music_rate);
    double sum = 0.0;
    for (size_t i = first; i < last; ++i) {
        float x = static_cast<float>((track[2 * i] + track[2 * i + 1]) / 65536.0);
        x = run_filter(&states[1], high, run_filter(&states[0], high, x).high).high;
        x = run_filter(&states[3], low, run_filter(&states[2], low, x).low).low;
        sum += static_cast<double>(x) * x;
    }
    return 10.0 * std::log10(sum / static_cast<double>(std::max<size_t>(1, last - first)) + 1e-12);
}

// Nowhere do the highs fizz: in every section the band of 11 to 16 kHz
// stays below the band of 5 to 8 kHz.
void expect_tamed_top(const std::vector<int16_t>& track)
{
    for (int k = 0; k + 1 < demo_section_time_count; ++k) {
        double from = demo_section_times[k], to = demo_section_times[k + 1];
        double presence = band_db(track, from, to, 5000.0f, 8000.0f);
        double air = band_db(track, from, to, 11000.0f, 16000.0f);
        EXPECT_LT(air, presence - 2.0) << "section " << k << " (" << from << " s): 11-16 kHz at " << air
                                       << " dB, 5-8 kHz at " << presence << " dB";
    }
}

// Every section starts on an attack: within 20 ms of the start the sound
// above 300 Hz rises by 6 dB or more over its loudest 3 ms in the 25 ms
// before.
void expect_attacks_on_section_starts(const std::vector<int16_t>& track)
{
    const size_t frame = 128;
    const double cut = std::exp(-2.0 * M_PI * 300.0 / music_rate);
    for (int k = 1; k + 1 < demo_section_time_count; ++k) {
        double t = demo_section_times[k];
        size_t first = static_cast<size_t>((t - 0.5) * music_rate);
        std::vector<double> levels;
        double smooth = 0.0, sum = 0.0;
        for (size_t i = first; i < first + frame * 200; ++i) {
            double x = (track[2 * i] + track[2 * i + 1]) / 65536.0;
            smooth = cut * smooth + (1.0 - cut) * x;
            sum += (x - smooth) * (x - smooth);
            if ((i - first + 1) % frame == 0) {
                levels.push_back(10.0 * std::log10(sum / frame + 1e-12));
                sum = 0.0;
            }
        }
        double best = -1e9;
        for (size_t n = 9; n < levels.size(); ++n) {
            double at = t - 0.5 + static_cast<double>(n * frame) / music_rate;
            if (std::fabs(at - t) > 0.02) continue;
            double before = *std::max_element(levels.begin() + static_cast<long>(n) - 8, levels.begin() + static_cast<long>(n));
            best = std::max(best, std::max(levels[n], levels[n + 1]) - before);
        }
        EXPECT_GE(best, 6.0) << "no attack at " << t << " s";
    }
}

// The shape of a stretch's spectrum: the level of six bands, each against
// the whole.
struct Shape {
    double bands[6];
};

Shape spectral_shape(const std::vector<int16_t>& track, double from, double to)
{
    static const float edges[7] = {40.0f, 160.0f, 500.0f, 1500.0f, 3500.0f, 8000.0f, 16000.0f};
    Shape shape{};
    double total = level_db(track, 0.0, from, to);
    for (int b = 0; b < 6; ++b) shape.bands[b] = band_db(track, from, to, edges[b], edges[b + 1]) - total;
    return shape;
}

// Parts that look different sound different: the greatest difference of
// their spectra's shapes, band by band.
struct Contrast {
    const char* what;
    double a_from, a_to, b_from, b_to;
};

const Contrast contrasts[] = {
    {"the rock tunnel and the spiders", 203.0, 215.0, 266.0, 278.0},
    {"the chrome torus and the warp corridor", 66.0, 78.0, 99.0, 111.0},
    {"the warp corridor and the oil room's song", 99.0, 111.0, 139.0, 151.0},
    {"the oil room's song and the slide show", 139.0, 151.0, 166.0, 178.0},
    {"the slide show and the rock tunnel", 166.0, 178.0, 203.0, 215.0},
    {"the night's choir and the chase", 250.0, 256.0, 281.0, 293.0},
};

void expect_contrasts(const std::vector<int16_t>& track)
{
    for (const Contrast& c : contrasts) {
        Shape a = spectral_shape(track, c.a_from, c.a_to), b = spectral_shape(track, c.b_from, c.b_to);
        double most = 0.0;
        for (int k = 0; k < 6; ++k) most = std::max(most, std::fabs(a.bands[k] - b.bands[k]));
        EXPECT_GE(most, 4.0) << c.what << " sound alike";
    }
}

// One render of the whole track for every check on it.
TEST(WholeTrack, OutlastsTheDemoNeverClipsAndFollowsThePicture)
{
    std::vector<int16_t> track;
    render_music(0.0f, music_seconds, &track);
    EXPECT_GE(track.size() / 2, static_cast<size_t>(364 * music_rate));
    int peak = 0;
    for (int16_t sample : track) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    EXPECT_LT(peak, 32000) << "no headroom left for the MP3 encoder";
    double whole = level_db(track, 0.0, 0.0, 363.0);
    EXPECT_GT(whole, -22.0);
    EXPECT_LT(whole, -10.0);
    expect_moments(track);
    expect_section_changes(track);
    expect_tamed_top(track);
    expect_attacks_on_section_starts(track);
    expect_contrasts(track);
}

// A stretch rendered alone is the same on every run and matches the same
// stretch of a render from the start: the engine's tests rely on it.
TEST(MusicExcerpt, IsReproducibleAndMatchesTheLongerRender)
{
    std::vector<int16_t> from_start, alone, again;
    render_music(0.0f, 30.0f, &from_start);
    render_music(26.0f, 4.0f, &alone);
    render_music(26.0f, 4.0f, &again);
    ASSERT_EQ(alone.size(), static_cast<size_t>(4 * music_rate * 2));
    EXPECT_TRUE(alone == again);
    size_t offset = static_cast<size_t>(26 * music_rate * 2);
    int worst = 0;
    for (size_t i = 0; i < alone.size(); ++i)
        worst = std::max(worst, std::abs(alone[i] - from_start[offset + i]));
    EXPECT_LE(worst, 2);
    EXPECT_GT(level_db(alone, 26.0, 26.0, 30.0), -40.0) << "the excerpt is not silence";
    render_music(26.0f, -1.0f, &again);
    EXPECT_TRUE(again.empty()) << "a negative length renders nothing";
}

// MPEG-1 layer III frame headers: bit rate in kbit/s, 0 when the bytes at
// `at` are no such header.
int frame_bit_rate(const std::vector<unsigned char>& mp3, size_t at, int* channel_mode)
{
    static const int rates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    if (at + 4 > mp3.size() || mp3[at] != 0xff || (mp3[at + 1] & 0xfe) != 0xfa) return 0;
    if ((mp3[at + 2] & 0x0c) != 0) return 0;  // 44100 Hz
    *channel_mode = mp3[at + 3] >> 6;
    return rates[mp3[at + 2] >> 4];
}

TEST(MusicEncoding, GivesConstantRateJointStereoFramesThatCoverTheSound)
{
    std::vector<int16_t> stereo;
    render_music(64.0f, 3.0f, &stereo);
    std::vector<unsigned char> mp3 = encode_mp3(stereo);
    EXPECT_TRUE(mp3 == encode_mp3(stereo));
    size_t frames = 0;
    for (size_t at = 0; at < mp3.size(); ++frames) {
        int mode = -1;
        int rate = frame_bit_rate(mp3, at, &mode);
        ASSERT_EQ(rate, 160) << "frame " << frames << " at byte " << at;
        EXPECT_EQ(mode, 1) << "joint stereo";
        at += static_cast<size_t>(144 * rate * 1000 / music_rate + ((mp3[at + 2] >> 1) & 1));
    }
    std::string first(mp3.begin(), mp3.begin() + 200);
    EXPECT_NE(first.find("Info"), std::string::npos) << "the length tag in the first frame";
    EXPECT_GE((frames - 1) * 1152, stereo.size() / 2);
}

}  // namespace
