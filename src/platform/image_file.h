// Pictures in the formats SDL2_image reads (PNG, JPEG, BMP, TGA, ...), for
// tools; the demo itself reads its BMP files with its own reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows bottom-up, as the texture table keeps them
};

// False with SDL2_image's reason in error when the bytes are no picture it
// can read.
bool platform_decode_image(const std::vector<unsigned char>& bytes, DecodedImage* image, std::string* error);
