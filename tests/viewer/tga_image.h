// The 24-bit TGA pictures karvel-view writes, read back for checking.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

struct Tga {
    int width = 0, height = 0, bits = 0;
    std::vector<unsigned char> bytes;
    // Red, green, blue of pixel (x, y), counted from the bottom left.
    std::array<int, 3> pixel(int x, int y) const
    {
        const size_t i = 18 + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return {bytes[i + 2], bytes[i + 1], bytes[i]};
    }
    // The same at device coordinates (-1 to 1, y up).
    std::array<int, 3> at(float x, float y) const
    {
        const int px = std::min(static_cast<int>((x + 1.0f) / 2.0f * static_cast<float>(width)), width - 1);
        const int py = std::min(static_cast<int>((y + 1.0f) / 2.0f * static_cast<float>(height)), height - 1);
        return pixel(px, py);
    }
};

inline Tga read_tga(const std::string& bytes)
{
    Tga tga;
    tga.bytes.assign(bytes.begin(), bytes.end());
    if (tga.bytes.size() < 18) return tga;
    tga.width = tga.bytes[12] | tga.bytes[13] << 8;
    tga.height = tga.bytes[14] | tga.bytes[15] << 8;
    tga.bits = tga.bytes[16];
    return tga;
}

inline bool is_black(const std::array<int, 3>& c) { return c[0] + c[1] + c[2] < 15; }
