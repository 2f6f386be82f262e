// The Windows platform layer's pieces that need no Windows: key table,
// display-mode choice, command-line quoting and the MP3 frame walk.
#include "platform/events.h"
#include "platform/win32/command_quote.h"
#include "platform/win32/key_map.h"
#include "platform/win32/mode_choice.h"
#include "platform/win32/mp3_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Win32Keys, VirtualKeysBecomeTheDemosKeys)
{
    struct Case {
        unsigned virtual_key;
        // The character the keyboard layout gives for the key, 0 in rows where there is none.
        unsigned layout_char;
        int key;
    };
    // Neither input settles the key alone. 0xbb and 0xbd become '=' and '-', matching their layout
    // character, while 0x61 gives KEY_OTHER although its character is '1'. Letters come out in
    // lower case.
    const Case cases[] = {
        {0x0d, 13, KEY_RETURN},   {0x1b, 27, KEY_ESCAPE}, {0x20, ' ', KEY_SPACE},  {0x25, 0, KEY_LEFT},
        {0x27, 0, KEY_RIGHT},     {0x26, 0, KEY_UP},      {0x28, 0, KEY_DOWN},     {0x21, 0, KEY_PAGE_UP},
        {0x22, 0, KEY_PAGE_DOWN}, {0x24, 0, KEY_HOME},    {0x23, 0, KEY_END},      {'A', 'A', 'a'},
        {'Z', 'Z', 'z'},          {'7', '7', '7'},        {0xbb, '=', '='},        {0xbd, '-', '-'},
        {0x70, 0, KEY_F1},
        {0x71, 0, KEY_OTHER},     // F2
        {0x61, '1', KEY_OTHER},   // the keypad's 1 is not the digit key
        {0x10, 0, KEY_OTHER},     // Shift
    };
    for (const Case& c : cases)
        EXPECT_EQ(key_from_virtual_key(c.virtual_key, c.layout_char), c.key) << "virtual key " << c.virtual_key;
}

TEST(Win32DisplayModes, ExactSizeAndDepthPreferringTheWantedRefresh)
{
    // The expected values are positions in this array, so its order matters. The fastest
    // 640x480x32 mode stands after its slower twin and the fastest 800x600x32 mode before it, so
    // taking simply the first or the last match fails a case.
    const DisplaySettings modes[] = {
        {640, 480, 16, 60}, {640, 480, 32, 60}, {640, 480, 32, 75}, {800, 600, 32, 85}, {800, 600, 32, 60},
    };
    struct Case {
        DisplaySettings wanted;
        // Position in modes, or -1 when no entry has the wanted size and depth.
        int index;
    };
    const Case cases[] = {
        {{640, 480, 32, 75}, 2},   // the wanted refresh
        {{640, 480, 32, 60}, 1},
        {{640, 480, 32, 100}, 2},  // no such refresh: the fastest
        {{800, 600, 32, 0}, 3},
        {{640, 480, 16, 0}, 0},
        {{640, 480, 24, 60}, -1},  // no such depth: nothing nearer is taken
        {{1024, 768, 32, 60}, -1},
        {{480, 640, 32, 60}, -1},
    };
    // The 5 is the length of modes and has to follow it when a mode is added.
    for (const Case& c : cases)
        EXPECT_EQ(choose_display_mode(modes, 5, c.wanted), c.index)
            << c.wanted.width << "x" << c.wanted.height << "x" << c.wanted.bits << "@" << c.wanted.refresh;
    // An empty list may come as a null pointer with count 0, and the answer is still -1.
    EXPECT_EQ(choose_display_mode(nullptr, 0, {640, 480, 32, 60}), -1);
}

// What the C library of a Windows program makes of a command line: the
// rules of its parser, to check the quoting against.
std::vector<std::string> parse_command_line(const std::string& line)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // Blanks at the end of the line must not add an empty word.
        if (i >= line.size()) break;
        std::string word;
        bool quoted = false;
        // Blanks end the word only outside quotes, so a quoted part may sit anywhere inside it.
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            // Backslashes are counted before they are stored, since their meaning depends on
            // whether a quote follows the run.
            size_t backslashes = 0;
            while (i < line.size() && line[i] == '\\') ++backslashes, ++i;
            if (i < line.size() && line[i] == '"') {
                // Before a quote each pair gives one backslash, and an odd one left over makes the
                // quote literal. Three and a quote give a backslash and a quote character; two and
                // a quote give one backslash and switch quoting.
                word.append(backslashes / 2, '\\');
                if (backslashes % 2) word += '"';
                else quoted = !quoted;
                ++i;
            } else {
                word.append(backslashes, '\\');
                // After a run of backslashes the next character may be the blank that ends the
                // word, or there may be none, so both are checked again before it is taken.
                if (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) word += line[i++];
            }
        }
        // Pushed even when empty: a pair of quotes switches quoting on and off and adds nothing,
        // which is how the empty word in {"a", "", "b"} comes back.
        words.push_back(word);
    }
    return words;
}

TEST(Win32CommandLine, EveryWordComesBackAsItWas)
{
    const std::vector<std::vector<std::string>> cases = {
        {"plx_karvel.exe", "pos0", "res640x480x32"},
        {"C:\\Program Files\\ffmpeg\\ffmpeg.exe", "-i", "pipe:0", "out put.mp4"},
        {"a", "", "b"},
        {"say \"hi\"", "back\\slash", "ends with\\", "C:\\dir\\", "\\\\server\\share", "\\\"", "tab\there"},
    };
    // The round trip accepts any quoting that parses back, so the two checks after it fix the
    // exact text.
    for (const std::vector<std::string>& words : cases) EXPECT_EQ(parse_command_line(join_command_line(words)), words);
    EXPECT_EQ(join_command_line({"plx_karvel.exe", "pos12", "window"}), "plx_karvel.exe pos12 window");
    // The trailing backslash is doubled; a single one would turn the closing quote into a literal
    // character.
    EXPECT_EQ(quote_argument("C:\\x y\\"), "\"C:\\x y\\\\\"");
}

// One MPEG-1 layer III frame header at 44.1 kHz, stereo, at a bit rate
// index (9: 128 kbit/s), with room for the whole frame.
std::vector<uint8_t> frames(int count, int bitrate_index = 9, bool padding = false)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i) {
        // Index 9 gives a third byte of 0x90, and padding makes it 0x92, as in the header cases of
        // the next test.
        const uint8_t header[4] = {0xff, 0xfb, static_cast<uint8_t>(bitrate_index << 4 | (padding ? 2 : 0)), 0x00};
        Mp3Frame frame;
        // The result is not looked at, so callers must pass a bit rate index that read_mp3_frame
        // accepts; 15, for one, is refused.
        read_mp3_frame(header, 4, &frame);
        // The body is zeros, so no false sync turns up between the headers.
        std::vector<uint8_t> one(static_cast<size_t>(frame.length), 0);
        std::copy(header, header + 4, one.begin());
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

TEST(Win32Mp3Frames, HeadersGiveFormatAndLength)
{
    struct Case {
        uint8_t header[4];
        bool valid;
        Mp3Frame frame;
    };
    // The length is samples / 8 * bit rate / sample rate, rounded down, plus one byte if padded.
    // 144 * 128000 / 44100 = 417.96 gives 417, and with half the samples 72 * 64000 / 22050 =
    // 208.98 gives 208.
    const Case cases[] = {
        {{0xff, 0xfb, 0x90, 0x00}, true, {44100, 2, 128, 417, 1152}},
        {{0xff, 0xfb, 0x92, 0x00}, true, {44100, 2, 128, 418, 1152}},  // padded
        {{0xff, 0xfb, 0xe4, 0xc0}, true, {48000, 1, 320, 960, 1152}},
        {{0xff, 0xf3, 0x80, 0x00}, true, {22050, 2, 64, 208, 576}},    // MPEG-2
        {{0xff, 0xfd, 0x90, 0x00}, false, {}},                         // layer II
        {{0xff, 0xfb, 0xf0, 0x00}, false, {}},                         // bad bit rate
        {{0xff, 0xfb, 0x9c, 0x00}, false, {}},                         // bad sample rate
        {{0x49, 0x44, 0x33, 0x03}, false, {}},
    };
    for (const Case& c : cases) {
        Mp3Frame frame = {};
        ASSERT_EQ(read_mp3_frame(c.header, 4, &frame), c.valid) << std::hex << int(c.header[1]) << int(c.header[2]);
        if (!c.valid) continue;
        EXPECT_EQ(frame.rate, c.frame.rate);
        EXPECT_EQ(frame.channels, c.frame.channels);
        EXPECT_EQ(frame.bitrate, c.frame.bitrate);
        EXPECT_EQ(frame.length, c.frame.length);
        EXPECT_EQ(frame.samples, c.frame.samples);
    }
}

TEST(Win32Mp3Frames, FirstFrameComesAfterTheTagAndStrayBytes)
{
    // The last byte is the tag's body size, 20, which leaves out these ten header bytes, so the
    // tag ends at byte 30.
    std::vector<uint8_t> tagged = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 20};
    tagged.resize(30, 0xff);  // a tag body full of false syncs
    // One stray byte at offset 30 puts the first frame at 31, so stepping over the tag is not
    // enough to find it.
    tagged.push_back(0x00);
    const std::vector<uint8_t> stream = frames(3);
    tagged.insert(tagged.end(), stream.begin(), stream.end());
    EXPECT_EQ(first_mp3_frame(tagged.data(), tagged.size()), 31u);
    const std::vector<uint8_t> noise = {0x12, 0xff, 0xfb, 0x90, 0x00, 0x34};  // a lone header
    // The size of the data stands for no frame found: a valid header with no second frame behind
    // it does not count.
    EXPECT_EQ(first_mp3_frame(noise.data(), noise.size()), noise.size());
}

TEST(Win32Mp3Frames, SecondsFallOnTheFrameHoldingTheirFirstSample)
{
    // 44100 / 1152 = 38.28 frames a second: second 1 starts in frame 38,
    // second 2 in frame 76.
    const std::vector<uint8_t> stream = frames(100);
    EXPECT_EQ(mp3_offset_at_second(stream.data(), stream.size(), 0), 0u);
    EXPECT_EQ(mp3_offset_at_second(stream.data(), stream.size(), 1), 38u * 417);
    EXPECT_EQ(mp3_offset_at_second(stream.data(), stream.size(), 2), 76u * 417);
    // 100 frames hold 115200 samples, about 2.6 seconds, so second 3 lies past the end and gives
    // the stream's size.
    EXPECT_EQ(mp3_offset_at_second(stream.data(), stream.size(), 3), stream.size());
    long long frame_sample = -1;
    mp3_offset_at_second(stream.data(), stream.size(), 2, &frame_sample);
    // This is the first sample of the frame, 87552, not that of the second, 88200; the 648 samples
    // between them belong to the time before the second.
    EXPECT_EQ(frame_sample, 76 * 1152);
}

// LAME's first frame: "Info" after the header and the side information,
// with frame count, byte count, table of contents and quality (flags 15),
// then its LAME part, whose bytes 21 and 22 hold the encoder delay (576).
std::vector<uint8_t> info_frame(const char* name, bool lame_part)
{
    std::vector<uint8_t> frame = frames(1);
    // 36 is the 4 header bytes plus the 32 bytes of side information in an MPEG-1 stereo frame.
    std::copy(name, name + 4, frame.begin() + 36);
    // The flags are a big-endian 32-bit number after the four-letter name, so the low byte is the
    // eighth from the name's start.
    frame[36 + 7] = 15;
    if (lame_part) {
        // 156 = 36 + 4 (name) + 4 (flags) + 4 (frame count) + 4 (byte count) + 100 (table) + 4
        // (quality).
        std::copy_n("LAME3.100", 9, frame.begin() + 156);
        // The delay is 12 bits: these eight and the upper four of the next byte, so 0x24 and 0x0
        // make 0x240 = 576. The low 2 of that next byte belongs to the field after it and must not
        // leak in.
        frame[156 + 21] = 0x24;
        frame[156 + 22] = 0x02;
    }
    return frame;
}

TEST(Win32Mp3Frames, TheSoundStartsAfterTheInfoFrameAndTheDelayItCounts)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> first;
        size_t sound_frame;
        int info_samples, delay;
    };
    // With a LAME part the delay is the stored 576 plus a fixed 529, 1105 in total. Without one it
    // is 0, not 529, though the info frame is still skipped. A stream that opens with sound has
    // nothing to skip.
    const Case cases[] = {
        {"Info frame with a LAME part", info_frame("Info", true), 417, 1152, 576 + 529},
        {"Xing frame with a LAME part", info_frame("Xing", true), 417, 1152, 576 + 529},
        {"Info frame alone", info_frame("Info", false), 417, 1152, 0},
        {"a frame of sound", frames(1), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> stream = c.first;
        const std::vector<uint8_t> sound = frames(3);
        stream.insert(stream.end(), sound.begin(), sound.end());
        const Mp3Lead lead = mp3_lead(stream.data(), stream.size());
        EXPECT_EQ(lead.sound_frame, c.sound_frame);
        EXPECT_EQ(lead.info_samples, c.info_samples);
        EXPECT_EQ(lead.delay, c.delay);
    }
}

}  // namespace
