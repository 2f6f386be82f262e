#include "datakit/icon/ico_writer.h"

#include "datakit/files.h"
#include "datakit/icon/png_writer.h"

typedef std::vector<unsigned char> IcoBytes;

// The bitmap as an icon holds it: an information header whose height
// counts both the colours and the mask, the colours (blue, green, red,
// alpha) bottom row first, then the 1-bit mask, set where fully
// transparent, its rows padded to 4 bytes.
static IcoBytes icon_bitmap(const RgbaImage& picture)
{
    const int width = picture.width, height = picture.height;
    const int mask_row = (width + 31) / 32 * 4;
    IcoBytes out;
    put_le(&out, 40, 4);
    put_le(&out, static_cast<uint32_t>(width), 4);
    put_le(&out, static_cast<uint32_t>(2 * height), 4);
    put_le(&out, 1, 2);   // planes
    put_le(&out, 32, 2);  // bits per pixel
    put_le(&out, 0, 4);   // no compression
    put_le(&out, static_cast<uint32_t>(height * (width * 4 + mask_row)), 4);
    for (int i = 0; i < 4; ++i) put_le(&out, 0, 4);
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &picture.rgba[(static_cast<size_t>(y) * width + x) * 4];
            out.insert(out.end(), {p[2], p[1], p[0], p[3]});
        }
    for (int y = height - 1; y >= 0; --y) {
        IcoBytes row(static_cast<size_t>(mask_row), 0);
        for (int x = 0; x < width; ++x)
            if (picture.rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] == 0)
                row[static_cast<size_t>(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::vector<unsigned char> encode_ico(const std::vector<RgbaImage>& pictures)
{
    std::vector<IcoBytes> images;
    for (const RgbaImage& picture : pictures)
        images.push_back(picture.width >= 256 ? encode_png(picture) : icon_bitmap(picture));
    IcoBytes out;
    put_le(&out, 0, 2);
    put_le(&out, 1, 2);  // an icon, not a cursor
    put_le(&out, static_cast<uint32_t>(pictures.size()), 2);
    uint32_t offset = static_cast<uint32_t>(6 + 16 * pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        out.push_back(static_cast<unsigned char>(pictures[i].width & 0xff));  // 256 is written as 0
        out.push_back(static_cast<unsigned char>(pictures[i].height & 0xff));
        out.insert(out.end(), {0, 0});  // no palette, reserved
        put_le(&out, 1, 2);
        put_le(&out, 32, 2);
        put_le(&out, static_cast<uint32_t>(images[i].size()), 4);
        put_le(&out, offset, 4);
        offset += static_cast<uint32_t>(images[i].size());
    }
    for (const IcoBytes& image : images) out.insert(out.end(), image.begin(), image.end());
    return out;
}
