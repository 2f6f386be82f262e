// The soundtrack "Music": synthesised from the score and encoded as MP3.
#pragma once

#include "datakit/build_command.h"

#include <cstdint>
#include <vector>

constexpr int music_rate = 44100;
// Length of the rendered track; the music has faded out by 363 s.
constexpr float music_seconds = 366.0f;

// Renders the stretch [from_seconds, from_seconds + seconds) of the track as
// interleaved 16-bit stereo at 44100 Hz, without encoding. Any stretch can
// be rendered alone; it matches the same stretch of the whole track up to
// rounding of the last bit.
void render_music(float from_seconds, float seconds, std::vector<int16_t>* stereo);

// Interleaved 16-bit stereo at 44100 Hz to MP3, 160 kbit/s constant rate.
std::vector<unsigned char> encode_mp3(const std::vector<int16_t>& stereo);

// Adds "Music" beside the archive.
void make_music(AssetSet* assets);
