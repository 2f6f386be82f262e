// Uncompressed 8-bit (palette) and 24-bit BMP files into RGBA. Exact
// magenta is the transparent colour. Rows keep the file's bottom-up order,
// so the first stored row becomes texture row 0; top-down files (negative
// height) are turned to match. The palette follows the information header
// whatever its size, and the pixels start where the file header says (right
// after the palette when it points before it).
#include "textures/texture.h"

#include "archive/archive.h"
#include "shell/log.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

enum { BMP_MAX_SIDE = 8192 };

struct BmpInfo {
    long palette_offset;
    long pixel_offset;
    int width;
    int height;          // rows; negative in the file for top-down rows
    bool top_down;
    int bits;
    uint32_t compression;
    uint32_t colors_used;
};

static int32_t le32(const unsigned char* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

static BmpInfo read_info(int handle, const char* name)
{
    unsigned char file_header[14] = {};
    unsigned char header[40] = {};
    data_read(file_header, 14, 1, handle);
    data_seek(handle, 14, 0);
    data_read(header, 40, 1, handle);
    uint32_t header_size = static_cast<uint32_t>(le32(header));
    BmpInfo info = {14 + static_cast<long>(header_size < 40 ? 40 : header_size),
                    static_cast<long>(static_cast<uint32_t>(le32(file_header + 10))),
                    le32(header + 4),
                    le32(header + 8),
                    false,
                    header[14] | header[15] << 8,
                    static_cast<uint32_t>(le32(header + 16)),
                    static_cast<uint32_t>(le32(header + 32))};
    if (info.bits != 8 && info.bits != 24)
        fatal_errorf("texture %s has %dbpp, must be 8 or 24!", name, info.bits);
    if (info.compression != 0) fatal_errorf("texture %s has compression!", name);
    info.top_down = info.height < 0;
    if (info.top_down) info.height = info.height == INT32_MIN ? 0 : -info.height;
    if (info.width <= 0 || info.height <= 0 || info.width > BMP_MAX_SIDE || info.height > BMP_MAX_SIDE)
        fatal_errorf("texture %s has a size of %dx%d, must be 1 to %d on each side", name, info.width,
                     info.height, BMP_MAX_SIDE);
    if (info.bits == 8 && info.colors_used > 256)
        fatal_errorf("texture %s has a palette of %u colours, at most 256 fit", name, info.colors_used);
    return info;
}

// Palette entries as RGBA; entries the file does not have stay 0,0,0,0.
static void read_palette(int handle, const BmpInfo& info, unsigned char palette[256][4])
{
    std::memset(palette, 0, 256 * 4);
    size_t count = info.colors_used ? info.colors_used : 256;
    unsigned char raw[256 * 4] = {};
    data_seek(handle, info.palette_offset, 0);
    data_read(raw, 4, count, handle);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* bgr = raw + i * 4;
        bool key = bgr[0] == 255 && bgr[1] == 0 && bgr[2] == 255;
        palette[i][0] = bgr[2];
        palette[i][1] = bgr[1];
        palette[i][2] = bgr[0];
        palette[i][3] = key ? 0 : 255;
    }
}

static size_t row_stride(const BmpInfo& info)
{
    return (static_cast<size_t>(info.width) * static_cast<size_t>(info.bits / 8) + 3) & ~static_cast<size_t>(3);
}

// Where the stored pixels begin: the file header's offset, unless that
// points into the headers or the palette.
static long pixel_start(const BmpInfo& info)
{
    long palette_end = info.palette_offset;
    if (info.bits == 8) palette_end += 4 * static_cast<long>(info.colors_used ? info.colors_used : 256);
    return info.pixel_offset > palette_end ? info.pixel_offset : palette_end;
}

// Top-down rows swap places so that the last stored row comes first.
static void turn_rows(uint8_t* pixels, const BmpInfo& info)
{
    size_t stride = row_stride(info);
    for (int top = 0, bottom = info.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels + static_cast<size_t>(top) * stride, pixels + static_cast<size_t>(top + 1) * stride,
                         pixels + static_cast<size_t>(bottom) * stride);
}

// Expands the stored rows at the buffer's start to RGBA in place, from the
// last pixel backwards, so no second image-sized buffer is needed. Every
// pixel's RGBA place lies at or after its stored bytes.
static void expand(uint8_t* pixels, const BmpInfo& info, const unsigned char palette[256][4])
{
    size_t stride = row_stride(info);
    int bytes = info.bits / 8;
    for (int y = info.height - 1; y >= 0; --y) {
        for (int x = info.width - 1; x >= 0; --x) {
            const uint8_t* in = pixels + static_cast<size_t>(y) * stride + static_cast<size_t>(x * bytes);
            uint8_t rgba[4];
            if (bytes == 1) {
                std::memcpy(rgba, palette[in[0]], 4);
            } else {
                bool key = in[2] == 255 && in[1] == 0 && in[0] == 255;
                rgba[0] = in[2], rgba[1] = in[1], rgba[2] = in[0], rgba[3] = key ? 0 : 255;
            }
            std::memcpy(pixels + (static_cast<size_t>(y) * info.width + x) * 4, rgba, 4);
        }
    }
}

static void read_bmp_handle(Texture* texture, int handle, const char* name)
{
    BmpInfo info = read_info(handle, name);
    unsigned char palette[256][4] = {};
    if (info.bits == 8) read_palette(handle, info, palette);

    size_t size = static_cast<size_t>(info.width) * info.height * 4;
    uint8_t* pixels = static_cast<uint8_t*>(std::calloc(size, 1));
    if (!pixels) fatal_errorf("Out of memory for texture %s", name);
    size_t stored = row_stride(info) * info.height;
    // A file too short for its pixels reads none of them, on disk as in the archive.
    data_seek(handle, pixel_start(info), 0);
    if (data_read(pixels, stored, 1, handle) != 1) std::memset(pixels, 0, stored);
    data_close(handle);
    if (info.top_down) turn_rows(pixels, info);
    expand(pixels, info, palette);

    texture->pixels = pixels;
    texture->width = info.width;
    texture->height = info.height;
}

void read_bmp(Texture* texture, const char* name)
{
    int handle = data_open(name, "rb");
    if (handle < 0) fatal_errorf("Texture %s not found", name);
    read_bmp_handle(texture, handle, name);
}

void read_bmp_bytes(Texture* texture, const void* bytes, size_t size, const char* name)
{
    read_bmp_handle(texture, data_open_bytes(bytes, size, name), name);
}
