#include "platform/win32/mp3_frames.h"

namespace {

const int mpeg1_bitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
const int mpeg2_bitrates[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
const int mpeg1_rates[4] = {44100, 48000, 32000, 0};

size_t id3_length(const uint8_t* bytes, size_t size)
{
    if (size < 10 || bytes[0] != 'I' || bytes[1] != 'D' || bytes[2] != '3') return 0;
    const size_t body = (size_t{bytes[6]} & 0x7f) << 21 | (size_t{bytes[7]} & 0x7f) << 14 |
                        (size_t{bytes[8]} & 0x7f) << 7 | (size_t{bytes[9]} & 0x7f);
    const size_t footer = (bytes[5] & 0x10) ? 10 : 0;
    return 10 + body + footer;
}

}  // namespace

bool read_mp3_frame(const uint8_t* bytes, size_t available, Mp3Frame* frame)
{
    if (available < 4 || bytes[0] != 0xff || (bytes[1] & 0xe0) != 0xe0) return false;
    const int version = (bytes[1] >> 3) & 3;  // 0: MPEG 2.5, 2: MPEG 2, 3: MPEG 1
    const int layer = (bytes[1] >> 1) & 3;    // 1: layer III
    const int bitrate_index = bytes[2] >> 4;
    const int rate_index = (bytes[2] >> 2) & 3;
    if (version == 1 || layer != 1 || bitrate_index == 0 || bitrate_index == 15 || rate_index == 3) return false;
    const bool mpeg1 = version == 3;
    frame->bitrate = (mpeg1 ? mpeg1_bitrates : mpeg2_bitrates)[bitrate_index];
    frame->rate = mpeg1_rates[rate_index] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    frame->channels = (bytes[3] >> 6) == 3 ? 1 : 2;
    frame->samples = mpeg1 ? 1152 : 576;
    const int padding = (bytes[2] >> 1) & 1;
    frame->length = (mpeg1 ? 144 : 72) * frame->bitrate * 1000 / frame->rate + padding;
    return true;
}

size_t first_mp3_frame(const uint8_t* bytes, size_t size)
{
    for (size_t at = id3_length(bytes, size); at + 4 <= size; ++at) {
        Mp3Frame frame, next;
        if (!read_mp3_frame(bytes + at, size - at, &frame)) continue;
        const size_t following = at + static_cast<size_t>(frame.length);
        if (following == size || (following < size && read_mp3_frame(bytes + following, size - following, &next)))
            return at;
    }
    return size;
}

size_t mp3_offset_at_second(const uint8_t* bytes, size_t size, int second)
{
    size_t at = first_mp3_frame(bytes, size);
    long long passed = 0;
    Mp3Frame frame;
    while (at < size && read_mp3_frame(bytes + at, size - at, &frame)) {
        if (passed + frame.samples > static_cast<long long>(second) * frame.rate) return at;
        passed += frame.samples;
        at += static_cast<size_t>(frame.length);
    }
    return size;
}
