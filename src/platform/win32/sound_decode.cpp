/*
 * Decodes a whole MP3 file and cuts out the stretch that starts at from and lasts length seconds.
 * The clip is filled with silence at its full size first, then the samples that exist are copied
 * in, so a stretch reaching past either end of the sound keeps its length.
 */
#include "platform/sound_decode.h"

#include "platform/win32/mp3_decoder.h"

#include <cmath>
#include <cstdio>
#include <cstring>

bool platform_decode_sound(const char* path, double from, double length, SoundClip* out, char* error,
                           int error_size)
{
    *out = SoundClip{};
    Mp3Decoder decoder;
    std::string reason;
    if (!mp3_open(&decoder, path, &reason)) {
        std::snprintf(error, static_cast<size_t>(error_size), "%s", reason.c_str());
        return false;
    }
    std::vector<int16_t> all;
    while (mp3_decode_more(&decoder, &all)) {
    }
    mp3_close(&decoder);
    out->rate = decoder.rate;
    out->channels = decoder.channels;
    const long long frames = static_cast<long long>(all.size()) / decoder.channels;
    // At 44100 Hz, a start of 0.5 and a length of 2.0 give first = 22050 and count = 88200, both
    // per channel.
    const long long first = std::llround(from * decoder.rate);
    const long long count = std::llround(length * decoder.rate);
    out->samples.assign(static_cast<size_t>(count * decoder.channels), 0);
    for (long long i = 0; i < count; ++i) {
        const long long source = first + i;
        if (source < 0 || source >= frames) continue;
        std::memcpy(&out->samples[static_cast<size_t>(i * decoder.channels)], &all[static_cast<size_t>(source * decoder.channels)],
                    sizeof(int16_t) * static_cast<size_t>(decoder.channels));
    }
    return true;
}
