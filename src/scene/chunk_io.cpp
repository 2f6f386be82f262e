// Reading numbers and strings of a scene file, never past the end the
// caller names (the end of the chunk being read).
#include "archive/archive.h"
#include "scene/loader_state.h"

#include <cstring>

// Reads little-endian numbers, floats and strings through the one handle in scene_loader, so each
// read starts where the last one stopped. The readers go through read_bytes, which checks the
// caller's end before touching the file and reports failure as false.
long chunk_tell() { return data_tell(scene_loader.handle); }

void chunk_seek(long position) { data_seek(scene_loader.handle, position, 0); }

bool read_bytes(void* out, size_t size, long end)
{
    long position = chunk_tell();
    // Subtracting from end, rather than adding size to position, avoids an overflowing sum. A
    // refused read leaves the position where it was.
    if (position < 0 || static_cast<long>(size) > end - position) return false;
    return data_read(out, 1, size, scene_loader.handle) == size;
}

bool read_u16(uint16_t* value, long end)
{
    uint8_t bytes[2];
    if (!read_bytes(bytes, sizeof bytes, end)) return false;
    *value = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
    return true;
}

bool read_u32(uint32_t* value, long end)
{
    uint8_t bytes[4];
    if (!read_bytes(bytes, sizeof bytes, end)) return false;
    *value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
             static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return true;
}

bool read_floats(float* values, int count, long end)
{
    for (int i = 0; i < count; ++i) {
        uint32_t bits;
        if (!read_u32(&bits, end)) return false;
        std::memcpy(&values[i], &bits, sizeof bits);
    }
    return true;
}

bool skip_bytes(long count, long end)
{
    long position = chunk_tell();
    if (position < 0 || count > end - position) return false;
    chunk_seek(position + count);
    return true;
}

void read_name(long end)
{
    char* name = scene_loader.name;
    std::memset(name, 0, sizeof scene_loader.name);
    size_t length = 0;
    uint8_t byte;
    // An overlong name is still consumed up to its NUL, so that sub-chunks after it are found. The
    // buffer's last byte stays zero from the memset.
    while (read_bytes(&byte, 1, end) && byte != 0)
        if (length + 1 < sizeof scene_loader.name) name[length++] = static_cast<char>(byte);
}

void copy_name(char* out, size_t size, const char* src)
{
    size_t length = std::strlen(src);
    // size must be at least 1, or size - 1 wraps round.
    if (length >= size) length = size - 1;
    std::memcpy(out, src, length);
    out[length] = '\0';
}
