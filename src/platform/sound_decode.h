// Decoding the soundtrack into memory, for recorded runs that write it
// next to their pictures.
#pragma once

#include <cstdint>
#include <vector>

struct SoundClip {
    int rate = 0;                    // samples per second and channel
    int channels = 0;
    std::vector<int16_t> samples;    // interleaved
};

// Decodes the sound file at path (any format the mixer reads, MP3 among
// them) and keeps length seconds from second from on, padded with silence
// past the end. False with the reason in error.
bool platform_decode_sound(const char* path, double from, double length, SoundClip* out, char* error,
                           int error_size);
