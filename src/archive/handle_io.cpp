// Reading through a handle: C stream operations for disk files; for packed
// entries the same operations, bounded by the entry.
#include "archive/archive.h"

#include "shell/log.h"

static DataHandle* checked(int handle)
{
    if (handle < 0 || handle >= DATA_MAX_HANDLES || !data_archive.handles[handle].in_use)
        fatal_errorf("Internal error: file handle %d is not open", handle);
    return &data_archive.handles[handle];
}

static ArchiveEntry* entry_of(const DataHandle* handle)
{
    return &data_archive.directory.entries[handle->entry];
}

static void seek_archive(long target)
{
    if (std::ftell(data_archive.stream) != target) std::fseek(data_archive.stream, target, SEEK_SET);
}

// Whether count items of size bytes lie between the position and the end,
// without multiplying into an overflow.
static bool fits_in_entry(size_t size, size_t count, const ArchiveEntry* e)
{
    size_t left = e->position <= e->size ? e->size - e->position : 0;
    return size == 0 || count <= left / size;
}

size_t data_read(void* buffer, size_t size, size_t count, int handle)
{
    DataHandle* h = checked(handle);
    if (h->file) return std::fread(buffer, size, count, h->file);
    ArchiveEntry* e = entry_of(h);
    if (!fits_in_entry(size, count, e)) return 0;  // past the end: nothing at all
    seek_archive(static_cast<long>(e->offset) + e->position);
    size_t items = std::fread(buffer, size, count, data_archive.stream);
    e->position += static_cast<uint32_t>(size * count);
    return items;
}

int data_getc(int handle)
{
    DataHandle* h = checked(handle);
    if (h->file) return std::fgetc(h->file);
    ArchiveEntry* e = entry_of(h);
    if (e->position >= e->size) return -1;
    seek_archive(static_cast<long>(e->offset) + e->position);
    int byte = std::fgetc(data_archive.stream);
    if (byte < 0) return -1;
    ++e->position;
    return byte;
}

// Like fgets, but the entry's end counts as the end of the file: a last
// line without a line feed comes back as it is, and nothing behind the
// entry is ever read.
char* data_gets(char* buffer, int capacity, int handle)
{
    DataHandle* h = checked(handle);
    if (h->file) return std::fgets(buffer, capacity, h->file);
    ArchiveEntry* e = entry_of(h);
    if (capacity <= 0 || e->position >= e->size) return nullptr;
    seek_archive(static_cast<long>(e->offset) + e->position);
    int length = 0;
    while (length < capacity - 1 && e->position < e->size) {
        int byte = std::fgetc(data_archive.stream);
        if (byte < 0) break;
        ++e->position;
        buffer[length++] = static_cast<char>(byte);
        if (byte == '\n') break;
    }
    buffer[length] = '\0';
    return length > 0 ? buffer : nullptr;
}

int data_seek(int handle, long offset, int origin)
{
    DataHandle* h = checked(handle);
    if (h->file) {
        static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
        if (origin >= 0 && origin <= 2) std::fseek(h->file, offset, whence[origin]);
        return 0;
    }
    ArchiveEntry* e = entry_of(h);
    if (origin == 0) e->position = static_cast<uint32_t>(offset);
    if (origin == 1) e->position += static_cast<uint32_t>(offset);
    if (origin == 2) e->position = e->size - static_cast<uint32_t>(offset);
    return 0;
}

long data_tell(int handle)
{
    DataHandle* h = checked(handle);
    if (h->file) return std::ftell(h->file);
    return static_cast<long>(entry_of(h)->position);
}

int data_eof(int handle)
{
    DataHandle* h = checked(handle);
    if (h->file) return std::feof(h->file);
    ArchiveEntry* e = entry_of(h);
    return e->position >= e->size ? 1 : 0;
}
