// Where a stretch of recorded sound lies in the soundtrack, rendered
// straight from its score: a recording is compared with what the music is,
// not with fixed numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Frames averaged into one value of the compared signals.
constexpr int sound_block = 8;

// Left plus right of 16-bit stereo, averaged over blocks of frames.
std::vector<float> sound_blocks(const int16_t* stereo, size_t frames);

struct SoundMatch {
    double correlation = -1.0;  // normalised: 1 for the same shape, about 0 for unrelated sound
    double second = 0.0;        // where in the soundtrack the needle lies best
};

// The best match of needle (blocks) in the soundtrack's stretch
// [from_seconds, from_seconds + seconds).
SoundMatch find_in_soundtrack(const std::vector<float>& needle, float from_seconds, float seconds);

// The samples of a WAV file's bytes when it holds 16-bit stereo at the
// soundtrack's rate; empty otherwise.
std::vector<int16_t> wav_stereo_samples(const std::string& bytes);

// Why a quarter of a second of stereo from frame `at` on is not the
// soundtrack at `second` within `tolerance` seconds, or matches about as
// well in the half seconds from each of `elsewhere` (stretches a faulty
// recording would hold, as controls); "" when it is and does not.
std::string soundtrack_mismatch(const std::vector<int16_t>& stereo, size_t at, double second, double tolerance,
                                const std::vector<double>& elsewhere = {});
