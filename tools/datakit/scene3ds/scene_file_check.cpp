/*
 * Judges a file by its first six bytes alone, a 16-bit id and a 32-bit length, both stored low
 * byte first.
 */
#include "datakit/scene3ds/scene_file_check.h"

#include "scene/chunk_ids.h"

#include <cstdint>
#include <cstdio>


std::string why_not_3ds(const std::vector<unsigned char>& bytes)
{
    if (bytes.size() < CHUNK_HEADER_SIZE)
        return "it is no 3DS file: " + std::to_string(bytes.size()) + " bytes are too few for a chunk";
    const unsigned id = bytes[0] | bytes[1] << 8;
    // The top byte is widened before its shift, since 0x80 or more shifted by 24 does not fit an
    // int.
    const uint32_t length = bytes[2] | bytes[3] << 8 | bytes[4] << 16 | static_cast<uint32_t>(bytes[5]) << 24;
    if (id != CHUNK_MAIN) {
        char start[64];
        std::snprintf(start, sizeof start, "%02X %02X", bytes[0], bytes[1]);
        return std::string("it is no 3DS file: it starts with ") + start + ", not 4D 4D";
    }
    // Bytes after the main chunk are accepted: a length of 100 passes in a file of 120 bytes but
    // not in one of 90.
    if (length < CHUNK_HEADER_SIZE || length > bytes.size())
        return "it is no whole 3DS file: its main chunk says " + std::to_string(length) + " bytes, the file has " +
               std::to_string(bytes.size());
    return "";
}
