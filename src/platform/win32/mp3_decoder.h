// MP3 to 16-bit PCM through the Audio Compression Manager's MP3 codec,
// which every Windows since 2000 (and Wine) has.
#pragma once

#include "platform/win32/mp3_frames.h"

#include <windows.h>
#include <mmreg.h>

#include <cstdint>
#include <string>
#include <vector>

struct Mp3Decoder {
    std::vector<uint8_t> file;
    size_t position = 0;    // the next frame to decode
    int rate = 0;
    int channels = 0;
    void* stream = nullptr; // the ACM stream
    Mp3Lead lead;
    long long skip = 0;     // samples (per channel) still to drop before the wanted one
};

// Reads the whole file and opens the codec for its first frame's format.
// What it decodes starts at the stream's first sample of sound.
// False with the reason in *error.
bool mp3_open(Mp3Decoder* decoder, const char* path, std::string* error);
// Goes to the frame holding the start of that second.
void mp3_seek_second(Mp3Decoder* decoder, int second);
// Decodes about a second more onto the end of out (interleaved samples);
// false at the end of the stream or on a codec failure.
bool mp3_decode_more(Mp3Decoder* decoder, std::vector<int16_t>* out);
void mp3_close(Mp3Decoder* decoder);
// The PCM the decoder hands out: 16 bits, its rate and channels.
WAVEFORMATEX mp3_pcm_format(const Mp3Decoder& decoder);
