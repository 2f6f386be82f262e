// Windows icon files: one picture per size. Up to 128 pixels a picture is
// a 32-bit bitmap with its transparency mask, as every Windows reads it;
// 256 pixels go in as PNG, as Windows takes them since Vista.
#pragma once

#include "datakit/icon/rgba_image.h"

#include <vector>

// Square pictures of 1 to 256 pixels.
std::vector<unsigned char> encode_ico(const std::vector<RgbaImage>& pictures);
