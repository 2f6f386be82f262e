/*
 * Builds a PNG in memory by appending to one byte vector: the signature, then the chunks IHDR,
 * IDAT and IEND through put_chunk. The pixel rows are first gathered into one raw buffer, which
 * zlib_stored wraps before it becomes the IDAT data.
 */
#include "datakit/icon/png_writer.h"

#include <algorithm>
#include <string>

typedef std::vector<unsigned char> PngBytes;

uint32_t crc32(const unsigned char* bytes, size_t size)
{
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        // The mask 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

static uint32_t adler32(const PngBytes& bytes)
{
    uint32_t a = 1, b = 0;
    for (unsigned char byte : bytes) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

static void put_be32(PngBytes* out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<unsigned char>(value >> shift));
}

static void put_chunk(PngBytes* out, const char* type, const PngBytes& data)
{
    put_be32(out, static_cast<uint32_t>(data.size()));
    // The CRC covers type and data but not the length, so it starts after those four bytes.
    const size_t start = out->size();
    out->insert(out->end(), type, type + 4);
    out->insert(out->end(), data.begin(), data.end());
    put_be32(out, crc32(out->data() + start, out->size() - start));
}

// A zlib stream of stored deflate blocks, at most 65535 bytes each.
static PngBytes zlib_stored(const PngBytes& raw)
{
    PngBytes out = {0x78, 0x01};
    size_t done = 0;
    // The body runs at least once, so empty input still gets its final block; 65536 bytes give
    // blocks of 65535 and 1.
    do {
        const size_t length = std::min<size_t>(raw.size() - done, 65535);
        const bool last = done + length == raw.size();
        out.push_back(last ? 1 : 0);
        // The length and its complement go low byte first, unlike put_be32: 5 becomes 05 00 fa ff.
        const unsigned n = static_cast<unsigned>(length), inverse = ~n & 0xffffu;
        for (unsigned value : {n, inverse}) {
            out.push_back(static_cast<unsigned char>(value & 0xff));
            out.push_back(static_cast<unsigned char>(value >> 8));
        }
        out.insert(out.end(), raw.begin() + static_cast<long>(done), raw.begin() + static_cast<long>(done + length));
        done += length;
    } while (done < raw.size());
    put_be32(&out, adler32(raw));
    return out;
}

std::vector<unsigned char> encode_png(const RgbaImage& image)
{
    PngBytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    PngBytes header;
    put_be32(&header, static_cast<uint32_t>(image.width));
    put_be32(&header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    put_chunk(&out, "IHDR", header);
    const size_t row = static_cast<size_t>(image.width) * 4;
    PngBytes raw;
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // filter: none
        // image.rgba must hold height rows of width x 4 bytes.
        const auto start = image.rgba.begin() + static_cast<long>(y * row);
        raw.insert(raw.end(), start, start + static_cast<long>(row));
    }
    put_chunk(&out, "IDAT", zlib_stored(raw));
    put_chunk(&out, "IEND", {});
    return out;
}
