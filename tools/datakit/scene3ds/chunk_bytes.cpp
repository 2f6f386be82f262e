/*
 * Builds nested chunks at the end of a byte buffer. begin_chunk writes an id and a zero length,
 * the put functions append behind it, and end_chunk writes the real length back into the gap.
 * Wider values are broken down to put_u16, which puts the low byte first whatever the machine's
 * own order. A sub-chunk has to be closed before the chunk around it, or the lengths do not nest.
 */
#include "datakit/scene3ds/chunk_bytes.h"

#include "scene/chunk_ids.h"

#include <cstring>

size_t begin_chunk(Bytes* out, uint16_t id)
{
    // An offset rather than a pointer, because later appends may move the buffer.
    size_t start = out->size();
    put_u16(out, id);
    put_u32(out, 0);
    return start;
}

void end_chunk(Bytes* out, size_t start)
{
    // The length includes the six bytes of id and length: an empty chunk has 6, a percent chunk 6
    // + 8 = 14.
    uint32_t length = static_cast<uint32_t>(out->size() - start);
    // The 2 skips the id; the low byte of the length goes first.
    for (int i = 0; i < 4; ++i) (*out)[start + 2 + static_cast<size_t>(i)] = static_cast<unsigned char>(length >> (8 * i));
}

void put_u8(Bytes* out, uint8_t value) { out->push_back(value); }

void put_u16(Bytes* out, uint16_t value)
{
    out->push_back(static_cast<unsigned char>(value));
    out->push_back(static_cast<unsigned char>(value >> 8));
}

void put_u32(Bytes* out, uint32_t value)
{
    put_u16(out, static_cast<uint16_t>(value));
    put_u16(out, static_cast<uint16_t>(value >> 16));
}

void put_float(Bytes* out, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    put_u32(out, bits);
}

void put_vec3(Bytes* out, vec3 value)
{
    put_float(out, value.x);
    put_float(out, value.y);
    put_float(out, value.z);
}

void put_string(Bytes* out, const std::string& text)
{
    out->insert(out->end(), text.begin(), text.end());
    out->push_back(0);
}

void put_percent_chunk(Bytes* out, uint16_t id, int percent)
{
    size_t chunk = begin_chunk(out, id);
    size_t value = begin_chunk(out, CHUNK_PERCENT);
    put_u16(out, static_cast<uint16_t>(percent));
    end_chunk(out, value);
    end_chunk(out, chunk);
}
