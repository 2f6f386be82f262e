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
// frames from the first; size when the stream is shorter. *frame_sample,
// when given, gets the number of the frame's first sample.
size_t mp3_offset_at_second(const uint8_t* bytes, size_t size, int second, long long* frame_sample = nullptr);

// What comes before the sound of a stream LAME made: a first frame
// ("Info" or "Xing") that holds no sound but a tag, whose LAME part counts
// the samples the encoder put ahead of the sound; a decoder adds 529 of its
// own. Decoders that know the tag drop all of them; the system's decoder
// does not, so the player drops them itself.
struct Mp3Lead {
    size_t sound_frame = 0;  // the first frame with sound
    int info_samples = 0;    // the samples of the Info frame, 0 without one
    int delay = 0;           // encoder and decoder delay, 0 without a LAME tag
};
Mp3Lead mp3_lead(const uint8_t* bytes, size_t size);
