/*
 * Finds a piece of recorded sound in the soundtrack by normalised cross-correlation. Both signals
 * are first reduced to one value per block of frames, which makes the search cheap and sets its
 * step to sound_block / music_rate seconds. soundtrack_mismatch joins the parts: it cuts a needle
 * from the recording, looks for it around the expected second, then in the control stretches, and
 * returns its complaints as text.
 */
#include "support/sound_match.h"

#include "datakit/music/music.h"

#include <cmath>
#include <cstring>
#include <sstream>

std::vector<float> sound_blocks(const int16_t* stereo, size_t frames)
{
    std::vector<float> out(frames / sound_block, 0.0f);
    // Sums are not divided by the block length, because the correlation cancels any common scale.
    // Frames beyond the last full block are dropped.
    for (size_t i = 0; i < out.size() * sound_block; ++i)
        out[i / sound_block] += float(stereo[2 * i]) + float(stereo[2 * i + 1]);
    return out;
}

SoundMatch find_in_soundtrack(const std::vector<float>& needle, float from_seconds, float seconds)
{
    std::vector<int16_t> stereo;
    render_music(from_seconds, seconds, &stereo);
    const std::vector<float> hay = sound_blocks(stereo.data(), stereo.size() / 2);
    double needle_energy = 0.0;
    for (float v : needle) needle_energy += double(v) * v;
    SoundMatch best;
    // A needle longer than the rendered stretch never enters the loop, and the correlation stays
    // at -1.
    for (size_t at = 0; at + needle.size() <= hay.size(); ++at) {
        double product = 0.0, energy = 0.0;
        for (size_t i = 0; i < needle.size(); ++i) {
            product += double(needle[i]) * hay[at + i];
            energy += double(hay[at + i]) * hay[at + i];
        }
        // Silence on either side counts as 0 instead of dividing by zero.
        double correlation = energy > 0.0 && needle_energy > 0.0 ? product / std::sqrt(needle_energy * energy) : 0.0;
        if (correlation > best.correlation)
            best = {correlation, from_seconds + double(at) * sound_block / music_rate};
    }
    return best;
}

static uint32_t little_endian(const std::string& bytes, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::vector<int16_t> wav_stereo_samples(const std::string& bytes)
{
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return {};
    bool stereo16 = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = little_endian(bytes, at + 4, 4);
        if (at + 8 + size > bytes.size()) return {};
        // The format must come before the data chunk, or the samples are refused.
        if (id == "fmt " && size >= 16)
            stereo16 = little_endian(bytes, at + 8, 2) == 1 && little_endian(bytes, at + 10, 2) == 2 &&
                       little_endian(bytes, at + 12, 4) == music_rate && little_endian(bytes, at + 22, 2) == 16;
        if (id == "data") {
            if (!stereo16) return {};
            std::vector<int16_t> samples(size / 2);
            std::memcpy(samples.data(), bytes.data() + at + 8, samples.size() * 2);
            return samples;
        }
        // RIFF pads chunks to an even length: a chunk of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return {};
}

std::string soundtrack_mismatch(const std::vector<int16_t>& stereo, size_t at, double second, double tolerance,
                                const std::vector<double>& elsewhere)
{
    const size_t frames = music_rate / 4;
    std::ostringstream why;
    if (stereo.size() / 2 < at + frames) {
        why << "only " << stereo.size() / 2 << " frames of sound, " << at + frames << " wanted";
        return why.str();
    }
    const std::vector<float> needle = sound_blocks(&stereo[2 * at], frames);
    // The needle lasts 0.25 s and the stretch 0.5 s, so starting 0.125 s early lets it slide up to
    // 0.125 s either way.
    const SoundMatch right = find_in_soundtrack(needle, float(second - 0.125), 0.5f);
    if (right.correlation < 0.8 || std::fabs(right.second - second) > tolerance)
        why << "the sound at frame " << at << " matches the soundtrack at " << right.second << " s (correlation "
            << right.correlation << "), not at " << second << " s";
    for (double from : elsewhere) {
        const SoundMatch wrong = find_in_soundtrack(needle, float(from), 0.5f);
        // A control has to stay at least 0.3 below the true match: with 0.95 there, anything above
        // 0.65 here is reported.
        if (wrong.correlation > right.correlation - 0.3)
            why << "; matches near second " << wrong.second << " as well (" << wrong.correlation << ")";
    }
    return why.str();
}
