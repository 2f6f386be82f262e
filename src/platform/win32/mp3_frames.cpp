/*
 * Reads MP3 frame headers straight from a byte buffer without decoding sound. One header gives a
 * frame's length and sample count, and the walks hop from header to header by that length, adding
 * up samples to find a time. The search for the first frame is the start of both the walk to a
 * second and the look for a leading tag frame. An offset equal to size stands for no frame found.
 */
#include "platform/win32/mp3_frames.h"

#include <algorithm>
#include <cstring>

namespace {

// Kilobits per second by the header's four-bit index. read_mp3_frame refuses the indexes 0 and 15,
// so the zeros here never reach its division or a frame length.
const int mpeg1_bitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
const int mpeg2_bitrates[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
const int mpeg1_rates[4] = {44100, 48000, 32000, 0};

size_t id3_length(const uint8_t* bytes, size_t size)
{
    if (size < 10 || bytes[0] != 'I' || bytes[1] != 'D' || bytes[2] != '3') return 0;
    // Each size byte carries seven bits: 0, 0, 2, 1 means 2 * 128 + 1 = 257 bytes after the ten of
    // the header.
    const size_t body = (size_t{bytes[6]} & 0x7f) << 21 | (size_t{bytes[7]} & 0x7f) << 14 |
                        (size_t{bytes[8]} & 0x7f) << 7 | (size_t{bytes[9]} & 0x7f);
    const size_t footer = (bytes[5] & 0x10) ? 10 : 0;
    return 10 + body + footer;
}

// The side information's size, which the Info tag follows.
size_t side_info_size(const uint8_t* header)
{
    const bool mpeg1 = ((header[1] >> 3) & 3) == 3, mono = (header[3] >> 6) == 3;
    return mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
}

// The encoder delay in the LAME part of an Info tag at tag; -1 without one.
int lame_encoder_delay(const uint8_t* tag, size_t available)
{
    if (available < 8) return -1;
    const uint8_t flags = tag[7];
    // The flags tell which optional fields stand before the LAME part. With all four present it
    // starts at 8 + 4 + 4 + 100 + 4 = 120.
    size_t at = 8 + (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
    if (at + 24 > available || std::memcmp(tag + at, "LAME", 4) != 0) return -1;
    // The delay is a 12-bit number across two bytes: 0x24 and 0x05 give 0x240, or 576 samples.
    return tag[at + 21] << 4 | tag[at + 22] >> 4;
}

const int decoder_delay = 529;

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
    // MPEG 2 halves the MPEG 1 rate and MPEG 2.5 quarters it: 44100 becomes 22050 or 11025.
    frame->rate = mpeg1_rates[rate_index] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    frame->channels = (bytes[3] >> 6) == 3 ? 1 : 2;
    frame->samples = mpeg1 ? 1152 : 576;
    const int padding = (bytes[2] >> 1) & 1;
    // The division rounds down: 128 kbit/s at 44100 Hz gives 417 bytes, or 418 with the padding
    // byte.
    frame->length = (mpeg1 ? 144 : 72) * frame->bitrate * 1000 / frame->rate + padding;
    return true;
}

size_t first_mp3_frame(const uint8_t* bytes, size_t size)
{
    for (size_t at = id3_length(bytes, size); at + 4 <= size; ++at) {
        Mp3Frame frame, next;
        if (!read_mp3_frame(bytes + at, size - at, &frame)) continue;
        const size_t following = at + static_cast<size_t>(frame.length);
        // Other data can look like a header by chance, so a second header must follow, unless the
        // frame ends exactly with the buffer.
        if (following == size || (following < size && read_mp3_frame(bytes + following, size - following, &next)))
            return at;
    }
    return size;
}

size_t mp3_offset_at_second(const uint8_t* bytes, size_t size, int second, long long* frame_sample)
{
    size_t at = first_mp3_frame(bytes, size);
    long long passed = 0;
    Mp3Frame frame;
    while (at < size && read_mp3_frame(bytes + at, size - at, &frame)) {
        if (passed + frame.samples > static_cast<long long>(second) * frame.rate) break;
        passed += frame.samples;
        at += static_cast<size_t>(frame.length);
    }
    if (frame_sample) *frame_sample = passed;
    // The walk also ends at bytes that are no header, so the offset is returned only if a frame
    // can be read there.
    return at < size && read_mp3_frame(bytes + at, size - at, &frame) ? at : size;
}

Mp3Lead mp3_lead(const uint8_t* bytes, size_t size)
{
    Mp3Lead lead;
    lead.sound_frame = first_mp3_frame(bytes, size);
    Mp3Frame frame;
    if (lead.sound_frame >= size || !read_mp3_frame(bytes + lead.sound_frame, size - lead.sound_frame, &frame))
        return lead;
    const size_t length = std::min(static_cast<size_t>(frame.length), size - lead.sound_frame);
    const size_t tag = 4 + side_info_size(bytes + lead.sound_frame);
    if (tag + 4 > length) return lead;
    const uint8_t* name = bytes + lead.sound_frame + tag;
    if (std::memcmp(name, "Info", 4) != 0 && std::memcmp(name, "Xing", 4) != 0) return lead;
    const int encoder_delay = lame_encoder_delay(name, length - tag);
    // May land at or past size when the tag frame is the last or cut short, so callers must check
    // it before reading there.
    lead.sound_frame += static_cast<size_t>(frame.length);
    lead.info_samples = frame.samples;
    lead.delay = encoder_delay < 0 ? 0 : encoder_delay + decoder_delay;
    return lead;
}
