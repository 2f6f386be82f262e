/*
 * Presents a block of memory as a FILE*, so that code written for stdio can read it.
 * open_memory_file allocates a cookie with the block's address, size and position, and fopencookie
 * routes reads, seeks and the close to the three callbacks. The bytes are not copied: the caller
 * must keep them alive until the stream is closed, which frees only the cookie.
 */
#include "platform/memory_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <sys/types.h>

namespace {

struct MemoryFile {
    const unsigned char* bytes;
    size_t size;
    off64_t position;
};

ssize_t read_memory(void* cookie, char* buffer, size_t count)
{
    MemoryFile* file = static_cast<MemoryFile*>(cookie);
    // A seek may leave the position past the end; the read then reports end of file, and the
    // subtraction below cannot wrap.
    if (file->position >= static_cast<off64_t>(file->size)) return 0;
    size_t at = static_cast<size_t>(file->position);
    size_t n = std::min(count, file->size - at);
    std::memcpy(buffer, file->bytes + at, n);
    file->position += static_cast<off64_t>(n);
    return static_cast<ssize_t>(n);
}

int seek_memory(void* cookie, off64_t* offset, int whence)
{
    MemoryFile* file = static_cast<MemoryFile*>(cookie);
    off64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file->position : static_cast<off64_t>(file->size);
    // Tested before adding, because signed overflow is undefined. A negative offset needs no such
    // test, since base is not negative.
    if (*offset > 0 && base > INT64_MAX - *offset) return -1;
    off64_t target = base + *offset;
    if (target < 0) return -1;
    // The stream expects the new absolute position back through offset.
    file->position = *offset = target;
    return 0;
}

int close_memory(void* cookie)
{
    delete static_cast<MemoryFile*>(cookie);
    return 0;
}

} // namespace

FILE* open_memory_file(const void* bytes, size_t size)
{
    MemoryFile* file = new (std::nothrow) MemoryFile{static_cast<const unsigned char*>(bytes), size, 0};
    if (!file) return nullptr;
    cookie_io_functions_t functions = {read_memory, nullptr, seek_memory, close_memory};
    FILE* stream = fopencookie(file, "rb", functions);
    if (!stream) {
        // Without a stream nothing will call close_memory, so the cookie is freed here.
        delete file;
        return nullptr;
    }
    // The bytes are in memory already: a buffer would only copy them again
    // after every seek, and the archive seeks before every read.
    setvbuf(stream, nullptr, _IONBF, 0);
    return stream;
}
