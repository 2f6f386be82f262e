#include "datakit/music/music.h"

#include "shell/log.h"

#include <lame/lame.h>

#include <algorithm>

// Fixed settings, so two builds give the same bytes.
static lame_global_flags* open_encoder()
{
    lame_global_flags* flags = lame_init();
    if (!flags) fatal_error("Cannot start the MP3 encoder");
    lame_set_in_samplerate(flags, music_rate);
    lame_set_out_samplerate(flags, music_rate);
    lame_set_num_channels(flags, 2);
    lame_set_mode(flags, JOINT_STEREO);
    lame_set_VBR(flags, vbr_off);
    lame_set_brate(flags, 160);
    lame_set_quality(flags, 5);
    lame_set_bWriteVbrTag(flags, 1);
    if (lame_init_params(flags) < 0) fatal_error("The MP3 encoder refuses its settings");
    return flags;
}

static void append(std::vector<unsigned char>* mp3, const std::vector<unsigned char>& buffer, int bytes)
{
    if (bytes < 0) fatal_errorf("The MP3 encoder failed (%d)", bytes);
    mp3->insert(mp3->end(), buffer.begin(), buffer.begin() + bytes);
}

std::vector<unsigned char> encode_mp3(const std::vector<int16_t>& stereo)
{
    lame_global_flags* flags = open_encoder();
    const int frames_per_call = 8192;
    std::vector<unsigned char> buffer(static_cast<size_t>(frames_per_call * 5 / 4 + 7200));
    std::vector<unsigned char> mp3;
    size_t frames = stereo.size() / 2;
    for (size_t at = 0; at < frames; at += frames_per_call) {
        int n = static_cast<int>(std::min<size_t>(frames_per_call, frames - at));
        // lame takes a non-const pointer but only reads the samples.
        short* samples = const_cast<short*>(stereo.data() + at * 2);
        append(&mp3, buffer, lame_encode_buffer_interleaved(flags, samples, n, buffer.data(), static_cast<int>(buffer.size())));
    }
    append(&mp3, buffer, lame_encode_flush(flags, buffer.data(), static_cast<int>(buffer.size())));
    // The first frame was kept free for the tag that tells players the
    // exact length (the encoder's delay and padding).
    size_t tag = lame_get_lametag_frame(flags, buffer.data(), buffer.size());
    if (tag > 0 && tag <= buffer.size() && tag <= mp3.size()) std::copy(buffer.begin(), buffer.begin() + static_cast<long>(tag), mp3.begin());
    lame_close(flags);
    return mp3;
}
