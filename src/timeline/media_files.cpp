/*
 * Writes TGA and WAV files. Both writers pair a header with converted data, refuse to replace a
 * file and end in close_written; failures go through reason, which puts the path and the system's
 * message in error.
 */
#include "timeline/media_files.h"

#include "timeline/screenshot.h"

#include <cerrno>
#include <cstring>

// Reads errno, so it must follow the failing call closely. The constant false lets callers return
// it directly.
static bool reason(std::string* error, const std::string& what)
{
    *error = what + ": " + std::strerror(errno);
    return false;
}

// "x": exclusive creation, an existing file is left alone.
static FILE* create_new(const std::string& path, std::string* error)
{
    FILE* file = std::fopen(path.c_str(), "wbx");
    if (!file) reason(error, "cannot create " + path);
    return file;
}

static bool close_written(FILE* file, bool ok, const std::string& path, std::string* error)
{
    // fclose comes first so the file is closed even after a failed write; its own failure counts
    // too, since buffered bytes may only be written here.
    if (std::fclose(file) != 0 || !ok) return reason(error, "cannot write " + path);
    return true;
}

bool write_tga_file(const std::string& path, const unsigned char* pixels, int width, int height,
                    std::string* error)
{
    FILE* file = create_new(path, error);
    if (!file) return false;
    unsigned char header[18];
    tga_header(header, width, height);
    std::vector<unsigned char> bgr(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    // RGB to the BGR order of TGA: 10, 20, 30 becomes 30, 20, 10.
    for (size_t i = 0; i + 2 < bgr.size(); i += 3) std::swap(bgr[i], bgr[i + 2]);
    bool ok = std::fwrite(header, 1, 18, file) == 18 && std::fwrite(bgr.data(), 1, bgr.size(), file) == bgr.size();
    return close_written(file, ok, path, error);
}

static void put_u32(std::vector<unsigned char>* out, uint32_t value)
{
    // Lowest byte first: 0x12345678 goes out as 78 56 34 12.
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<unsigned char>(value >> (8 * i)));
}

static void put_u16(std::vector<unsigned char>* out, int value)
{
    out->push_back(static_cast<unsigned char>(value & 0xff));
    out->push_back(static_cast<unsigned char>((value >> 8) & 0xff));
}

bool write_wav_file(const std::string& path, const int16_t* samples, size_t sample_count, int rate, int channels,
                    std::string* error)
{
    // sample_count covers all channels together: one stereo second at 44100 Hz is 88200 samples,
    // 176400 bytes.
    const uint32_t data_size = static_cast<uint32_t>(sample_count * 2);
    std::vector<unsigned char> header;
    header.insert(header.end(), {'R', 'I', 'F', 'F'});
    // Besides the samples, 36 bytes follow this field: 4 for WAVE, 24 for the fmt chunk, 8 for the
    // data chunk's head.
    put_u32(&header, 36 + data_size);
    header.insert(header.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put_u32(&header, 16);
    put_u16(&header, 1);
    put_u16(&header, channels);
    put_u32(&header, static_cast<uint32_t>(rate));
    put_u32(&header, static_cast<uint32_t>(rate * channels * 2));
    put_u16(&header, channels * 2);
    put_u16(&header, 16);
    header.insert(header.end(), {'d', 'a', 't', 'a'});
    put_u32(&header, data_size);
    FILE* file = create_new(path, error);
    if (!file) return false;
    std::vector<unsigned char> data(sample_count * 2);
    for (size_t i = 0; i < sample_count; ++i) {
        // Split by hand so the file is little-endian on any machine; -2 becomes fe ff.
        data[2 * i] = static_cast<unsigned char>(samples[i] & 0xff);
        data[2 * i + 1] = static_cast<unsigned char>((samples[i] >> 8) & 0xff);
    }
    bool ok = std::fwrite(header.data(), 1, header.size(), file) == header.size() &&
              std::fwrite(data.data(), 1, data.size(), file) == data.size();
    return close_written(file, ok, path, error);
}
