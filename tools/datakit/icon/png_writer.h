// PNG files, 8-bit RGBA, not interlaced. The pixels go into stored (not
// compressed) deflate blocks: a valid file every reader takes, made without
// a compression library; the packages that carry it compress it anyway.
#pragma once

#include "datakit/icon/rgba_image.h"

#include <cstdint>
#include <vector>

std::vector<unsigned char> encode_png(const RgbaImage& image);
// The CRC-32 of PNG chunks (and zip files), over the bytes given.
uint32_t crc32(const unsigned char* bytes, size_t size);
