/*
 * Encodes images as uncompressed BMP files and decodes them again. Images in memory run top row
 * first in red, green, blue; the files run bottom row first in blue, green, red, so both
 * directions flip the rows and swap the colours. Encoding checks the image, then appends headers,
 * palette and rows in that order. A bad image given to an encoder aborts the program, while bad
 * bytes given to the decoder are an ordinary failure with a reason.
 */
#include "datakit/bmp_writer.h"

#include "datakit/files.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Lowest byte first: the bytes 64 and 1 give 64 + 256 = 320. There is no bounds check, so the
// caller must know that the bytes are there.
static uint32_t get_le(const std::vector<unsigned char>& bytes, size_t at, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

// Rounds the row up to a multiple of 4 bytes. At 24 bits a width of 5 is 15 bytes and gives 16; a
// width of 4 is 12 bytes and stays 12.
static size_t row_stride(int width, int bytes_per_pixel)
{
    return (static_cast<size_t>(width) * bytes_per_pixel + 3) / 4 * 4;
}

// Aborts instead of returning, so the encoders can go on after their checks without an error path.
[[noreturn]] static void bad_image(const char* what)
{
    std::fprintf(stderr, "karvel-data: bmp writer: %s\n", what);
    std::abort();
}

static void check_size(int width, int height, size_t pixels, size_t bytes_per_pixel)
{
    if (width <= 0 || height <= 0) bad_image("image without pixels");
    // put_rows walks the pixels by width and height alone, so a buffer that is too small would be
    // read past its end.
    if (pixels != static_cast<size_t>(width) * height * bytes_per_pixel) bad_image("pixel count does not match the size");
}

// The order of the calls is the file layout, since each one appends at the end. The palette must
// follow at once and the rows after it, or data_offset is wrong: 54 without a palette, 54 + 4 *
// 256 = 1078 with 256 colours.
static void put_headers(std::vector<unsigned char>* out, int width, int height, int bits, uint32_t colours)
{
    size_t stride = row_stride(width, bits / 8);
    uint32_t data_offset = BMP_HEADERS_SIZE + 4 * colours;
    uint32_t image_size = static_cast<uint32_t>(stride * height);
    out->push_back('B');
    out->push_back('M');
    put_le(out, data_offset + image_size, 4);
    put_le(out, 0, 4);  // two reserved words
    put_le(out, data_offset, 4);
    put_le(out, BMP_INFO_HEADER_SIZE, 4);
    put_le(out, static_cast<uint32_t>(width), 4);
    put_le(out, static_cast<uint32_t>(height), 4);  // positive: bottom row first
    put_le(out, 1, 2);                              // planes
    put_le(out, static_cast<uint32_t>(bits), 2);
    put_le(out, 0, 4);  // no compression
    put_le(out, image_size, 4);
    put_le(out, 2835, 4);  // 72 dots per inch, both ways
    put_le(out, 2835, 4);
    put_le(out, colours, 4);
    put_le(out, 0, 4);  // every colour is important
}

// Appends the rows bottom first, each padded to its stride.
static void put_rows(std::vector<unsigned char>* out, const unsigned char* pixels, int width, int height,
                     int bytes_per_pixel)
{
    size_t row_bytes = static_cast<size_t>(width) * bytes_per_pixel;
    size_t padding = row_stride(width, bytes_per_pixel) - row_bytes;
    // Counts down because the positive height in the header promises the bottom row first.
    for (int y = height - 1; y >= 0; --y) {
        const unsigned char* row = pixels + row_bytes * y;
        if (bytes_per_pixel == 1) {
            out->insert(out->end(), row, row + row_bytes);
        } else {
            for (int x = 0; x < width; ++x) {
                const unsigned char* pixel = row + 3 * x;
                out->insert(out->end(), {pixel[2], pixel[1], pixel[0]});
            }
        }
        out->insert(out->end(), padding, 0);
    }
}

RgbImage make_rgb_image(int width, int height)
{
    return RgbImage{width, height, std::vector<unsigned char>(static_cast<size_t>(width) * height * 3, 0)};
}

std::vector<unsigned char> encode_bmp_24(const RgbImage& image)
{
    check_size(image.width, image.height, image.rgb.size(), 3);
    std::vector<unsigned char> out;
    put_headers(&out, image.width, image.height, 24, 0);
    put_rows(&out, image.rgb.data(), image.width, image.height, 3);
    return out;
}

std::vector<unsigned char> encode_bmp_8(const IndexedImage& image)
{
    check_size(image.width, image.height, image.indices.size(), 1);
    size_t colours = image.palette.size() / 3;
    // The multiple of 3 matters because the division above rounds down: 7 palette bytes would
    // otherwise pass as 2 colours.
    if (colours < 1 || colours > 256 || image.palette.size() % 3 != 0) bad_image("palette of 1 to 256 colours expected");
    // Checked here because a palette may be shorter than 256 entries, and the file would then hold
    // indices without a colour.
    for (unsigned char index : image.indices)
        if (index >= colours) bad_image("pixel index beyond the palette");
    std::vector<unsigned char> out;
    put_headers(&out, image.width, image.height, 8, static_cast<uint32_t>(colours));
    for (size_t i = 0; i < colours; ++i) {
        const unsigned char* entry = &image.palette[3 * i];
        // Four bytes per entry in the file against three in memory; the last one is unused and
        // zero. This is the 4 in data_offset.
        out.insert(out.end(), {entry[2], entry[1], entry[0], 0});
    }
    put_rows(&out, image.indices.data(), image.width, image.height, 1);
    return out;
}

// Returns false so that a check can set the reason and leave in one statement.
static bool fail(std::string* error, const char* reason)
{
    *error = reason;
    return false;
}

bool decode_bmp(const std::vector<unsigned char>& bytes, RgbImage* image, std::string* error)
{
    // The size comes first: it guards the two byte tests and also the header fields read below,
    // the last of which ends at byte 50 of 54.
    if (bytes.size() < BMP_HEADERS_SIZE || bytes[0] != 'B' || bytes[1] != 'M') return fail(error, "not a BMP file");
    int32_t width = static_cast<int32_t>(get_le(bytes, 18, 4));
    int32_t height = static_cast<int32_t>(get_le(bytes, 22, 4));
    uint32_t bits = get_le(bytes, 28, 2);
    if (bits != 8 && bits != 24) return fail(error, "only 8 and 24 bits per pixel are read");
    if (get_le(bytes, 30, 4) != 0) return fail(error, "compressed BMP");
    // A negative height, which BMP uses for top row first, is turned down here. The upper limit
    // keeps the sizes small: at most 49152 * 16384 bytes of pixels, about 805 million.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return fail(error, "unsupported image size");
    size_t colours = 0;
    if (bits == 8) {
        colours = get_le(bytes, 46, 4);
        // Zero in this field stands for the full palette of 256.
        if (colours == 0) colours = 256;
        if (colours > 256) return fail(error, "palette of more than 256 colours");
    }
    size_t data = BMP_HEADERS_SIZE + 4 * colours;
    size_t stride = row_stride(width, static_cast<int>(bits / 8));
    // Must come before the image is made and the rows are read: it covers the palette and the
    // padded rows, so the loops need no further checks. On failure the caller's image is still
    // unchanged.
    if (bytes.size() < data + stride * height) return fail(error, "pixel data cut short");
    *image = make_rgb_image(width, height);
    for (int y = 0; y < height; ++y) {
        // The file's last row is the image's first: with a height of 3, y = 0 reads file row 2.
        const unsigned char* row = &bytes[data + stride * (height - 1 - y)];
        for (int x = 0; x < width; ++x) {
            unsigned char* out = &image->rgb[(static_cast<size_t>(y) * width + x) * 3];
            const unsigned char* bgr = nullptr;
            if (bits == 24) bgr = row + 3 * x;
            else if (row[x] < colours) bgr = &bytes[BMP_HEADERS_SIZE + 4 * size_t{row[x]}];
            for (int c = 0; c < 3; ++c) out[c] = bgr ? bgr[2 - c] : 0;  // unknown entries read black
        }
    }
    return true;
}
