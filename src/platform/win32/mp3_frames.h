// The frame headers of an MP3 stream: enough to describe the stream to the
// system's decoder and to find the frame at which a whole second starts.
// No Windows in here: it is tested on every system.
#pragma once

#include <cstddef>
#include <cstdint>

struct Mp3Frame {
    int rate;       // samples per second
    int channels;
    int bitrate;    // kilobits per second
    int length;     // bytes, header included
    int samples;    // per channel
};

// The header at bytes; false when it is no MPEG audio layer III header.
bool read_mp3_frame(const uint8_t* bytes, size_t available, Mp3Frame* frame);
// Where the first frame lies past any ID3v2 tag (a header followed by
// another where its length says), or size when there is none.
size_t first_mp3_frame(const uint8_t* bytes, size_t size);
// The offset of the frame that holds sample second * rate, walking the
// frames from the first; size when the stream is shorter.
size_t mp3_offset_at_second(const uint8_t* bytes, size_t size, int second);
