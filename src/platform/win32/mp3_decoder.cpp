/*
 * Turns an MP3 file held in memory into PCM through an ACM stream. Opening comes first, as it sets
 * the rate, channels, position and stream that the other calls work with. Decoding takes a run of
 * whole frames at position, converts it and moves position on, while skip counts the samples still
 * to be thrown away from the front of the output. Seeking rewrites position and skip together, so
 * that decoding resumes at the wanted sample.
 */
#include "platform/win32/mp3_decoder.h"

#include "platform/win32/mp3_frames.h"

#include <mmsystem.h>
#include <msacm.h>

#include <algorithm>
#include <cstdio>

static bool read_file(const char* path, std::vector<uint8_t>* bytes)
{
    FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes->insert(bytes->end(), buffer, buffer + n);
    std::fclose(file);
    return true;
}

static bool open_stream(Mp3Decoder* decoder, const Mp3Frame& frame)
{
    MPEGLAYER3WAVEFORMAT source = {};
    source.wfx.wFormatTag = WAVE_FORMAT_MPEGLAYER3;
    source.wfx.nChannels = static_cast<WORD>(frame.channels);
    source.wfx.nSamplesPerSec = static_cast<DWORD>(frame.rate);
    source.wfx.nAvgBytesPerSec = static_cast<DWORD>(frame.bitrate * 1000 / 8);
    source.wfx.nBlockAlign = 1;
    source.wfx.cbSize = MPEGLAYER3_WFX_EXTRA_BYTES;
    source.wID = MPEGLAYER3_ID_MPEG;
    source.fdwFlags = MPEGLAYER3_FLAG_PADDING_OFF;
    source.nBlockSize = static_cast<WORD>(frame.length);
    source.nFramesPerBlock = 1;
    source.nCodecDelay = 0;
    // mp3_pcm_format reads the rate and channels from the decoder, so both must be set before the
    // target format is built.
    decoder->rate = frame.rate;
    decoder->channels = frame.channels;
    WAVEFORMATEX target = mp3_pcm_format(*decoder);
    HACMSTREAM stream = nullptr;
    if (acmStreamOpen(&stream, nullptr, &source.wfx, &target, nullptr, 0, 0, 0) != 0) return false;
    decoder->stream = stream;
    return true;
}

// The decoder is overwritten at the start, stream pointer included, so one that is still open has
// to go through mp3_close before it is passed in again.
bool mp3_open(Mp3Decoder* decoder, const char* path, std::string* error)
{
    *decoder = Mp3Decoder{};
    if (!read_file(path, &decoder->file)) {
        *error = std::string("cannot read ") + path;
        return false;
    }
    decoder->lead = mp3_lead(decoder->file.data(), decoder->file.size());
    decoder->position = decoder->lead.sound_frame;
    decoder->skip = decoder->lead.delay;
    Mp3Frame frame;
    // The position can lie at or past the end, when no frame was found or the tag frame is the
    // last one, so the range is tested before the buffer is indexed.
    if (decoder->position >= decoder->file.size() ||
        !read_mp3_frame(&decoder->file[decoder->position], decoder->file.size() - decoder->position, &frame)) {
        *error = std::string(path) + " is no MP3 stream";
        return false;
    }
    if (!open_stream(decoder, frame)) {
        *error = "the system has no MP3 decoder (acmStreamOpen failed)";
        return false;
    }
    return true;
}

// For second 1 of a 44100 Hz stream with an 1152-sample Info frame, the walk stops at the frame
// starting at sample 43776. The skip is then 44100 - (43776 - 1152) = 1476 samples plus the delay.
void mp3_seek_second(Mp3Decoder* decoder, int second)
{
    const Mp3Lead& lead = decoder->lead;
    long long frame_sample = 0;
    decoder->position = mp3_offset_at_second(decoder->file.data(), decoder->file.size(), second, &frame_sample);
    // Second 0 leads to the Info frame itself, which holds no sound. Decoding starts at the frame
    // after it, whose first sample has the number info_samples.
    if (decoder->position < lead.sound_frame) {
        decoder->position = lead.sound_frame;
        frame_sample = lead.info_samples;
    }
    // The codec's first sample is the sound's sample frame_sample - Info
    // frame - delay; the wanted one comes that much later.
    decoder->skip = static_cast<long long>(second) * decoder->rate - (frame_sample - lead.info_samples) + lead.delay;
    if (decoder->stream) acmStreamReset(static_cast<HACMSTREAM>(decoder->stream), 0);
}

// Whole frames worth about a second of sound, from the position on.
static size_t next_piece(const Mp3Decoder* decoder)
{
    size_t at = decoder->position;
    int samples = 0;
    Mp3Frame frame;
    // At 44100 Hz and 1152 samples a frame this takes 39 frames, 44928 samples. A frame cut off by
    // the end of the file is left out, and the result is 0 when no whole frame follows.
    while (samples < decoder->rate && at < decoder->file.size() &&
           read_mp3_frame(&decoder->file[at], decoder->file.size() - at, &frame) &&
           at + static_cast<size_t>(frame.length) <= decoder->file.size()) {
        at += static_cast<size_t>(frame.length);
        samples += frame.samples;
    }
    return at - decoder->position;
}

// Converts one piece and moves the position on only once that has worked. True does not promise
// new samples: the skip may swallow the whole piece.
static bool decode_piece(Mp3Decoder* decoder, std::vector<int16_t>* out)
{
    const size_t piece = next_piece(decoder);
    if (piece == 0 || !decoder->stream) return false;
    HACMSTREAM stream = static_cast<HACMSTREAM>(decoder->stream);
    DWORD room = 0;
    if (acmStreamSize(stream, static_cast<DWORD>(piece), &room, ACM_STREAMSIZEF_SOURCE) != 0) return false;
    room += 4 * 1152 * 4;  // the codec may hand out what it held back
    std::vector<uint8_t> source(decoder->file.begin() + static_cast<long>(decoder->position),
                                decoder->file.begin() + static_cast<long>(decoder->position + piece));
    std::vector<uint8_t> target(room);
    ACMSTREAMHEADER header = {};
    header.cbStruct = sizeof header;
    header.pbSrc = source.data();
    header.cbSrcLength = static_cast<DWORD>(source.size());
    header.pbDst = target.data();
    header.cbDstLength = room;
    if (acmStreamPrepareHeader(stream, &header, 0) != 0) return false;
    const MMRESULT result = acmStreamConvert(stream, &header, ACM_STREAMCONVERTF_BLOCKALIGN);
    acmStreamUnprepareHeader(stream, &header, 0);
    if (result != 0) return false;
    decoder->position += piece;
    const int16_t* samples = reinterpret_cast<const int16_t*>(target.data());
    // Counts samples per channel: 8 bytes of 16-bit stereo are 8 / 2 / 2 = 2.
    const long long got = header.cbDstLengthUsed / 2 / decoder->channels;
    // A skip larger than the piece carries over: with 50000 to skip and 44928 decoded, nothing is
    // handed out and 5072 remain for the next piece.
    const long long dropped = std::min(decoder->skip, got);
    decoder->skip -= dropped;
    out->insert(out->end(), samples + dropped * decoder->channels, samples + got * decoder->channels);
    return true;
}

bool mp3_decode_more(Mp3Decoder* decoder, std::vector<int16_t>* out)
{
    const size_t before = out->size();
    // Repeats past pieces that were dropped whole, so true means that at least one sample was
    // added.
    while (out->size() == before)
        if (!decode_piece(decoder, out)) return false;
    return true;
}

void mp3_close(Mp3Decoder* decoder)
{
    if (decoder->stream) acmStreamClose(static_cast<HACMSTREAM>(decoder->stream), 0);
    // With the pointer cleared, a second close does nothing and a later decode returns false.
    decoder->stream = nullptr;
}

WAVEFORMATEX mp3_pcm_format(const Mp3Decoder& decoder)
{
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(decoder.channels);
    format.nSamplesPerSec = static_cast<DWORD>(decoder.rate);
    format.wBitsPerSample = 16;
    // One sample for all channels: stereo takes 4 bytes, which at 44100 Hz makes 176400 bytes a
    // second.
    format.nBlockAlign = static_cast<WORD>(2 * decoder.channels);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    return format;
}
