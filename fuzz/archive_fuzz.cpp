// The archive "Data" from memory: the directory is read, then every entry
// is opened and read through its handle in several ways. Whatever is read
// must be exactly the entry's own bytes.
#include "fuzz_support.h"

#include "archive/archive.h"

#include <cstring>
#include <vector>

namespace {

const uint8_t* input_bytes;
size_t input_size;

void check_bytes(const ArchiveEntry& entry, const unsigned char* got, size_t from, size_t count)
{
    if (from + count > entry.size) invariant_broken("%s: read %zu bytes from %zu of %u", entry.name, count, from, entry.size);
    if (std::memcmp(got, input_bytes + entry.offset + from, count) != 0)
        invariant_broken("%s: bytes %zu..%zu differ from the archive's", entry.name, from, from + count);
}

// Reads the entry in pieces of 7 bytes from its start, the rest, then past its end.
void read_in_pieces(int handle, const ArchiveEntry& entry)
{
    data_seek(handle, 0, 0);
    unsigned char piece[7];
    size_t at = 0;
    while (data_read(piece, 1, sizeof piece, handle) == sizeof piece) {
        check_bytes(entry, piece, at, sizeof piece);
        at += sizeof piece;
    }
    // A read that does not fit reads nothing, so the rest is still there.
    const size_t rest = entry.size - at;
    if (rest >= sizeof piece) invariant_broken("%s: stopped at %zu of %u", entry.name, at, entry.size);
    if (data_read(piece, 1, rest, handle) != rest) invariant_broken("%s: lost its last %zu bytes", entry.name, rest);
    check_bytes(entry, piece, at, rest);
    if (data_read(piece, 1, 1, handle) != 0) invariant_broken("%s: read past its end", entry.name);
}

// Lines (which may hold zero bytes), then single bytes from the middle,
// then the whole entry in one read.
void read_in_lines(int handle, const ArchiveEntry& entry)
{
    data_seek(handle, 0, 0);
    char line[40];
    for (long before = 0; data_gets(line, sizeof line, handle); before = data_tell(handle)) {
        long after = data_tell(handle);
        if (after <= before || after > static_cast<long>(entry.size))
            invariant_broken("%s: a line from %ld ended at %ld of %u", entry.name, before, after, entry.size);
        size_t length = std::strlen(line);
        if (length > static_cast<size_t>(after - before)) invariant_broken("%s: a line too long", entry.name);
        check_bytes(entry, reinterpret_cast<unsigned char*>(line), static_cast<size_t>(before), length);
    }
    data_seek(handle, static_cast<long>(entry.size / 2), 0);
    for (int byte; (byte = data_getc(handle)) >= 0;) {
        unsigned char got = static_cast<unsigned char>(byte);
        check_bytes(entry, &got, static_cast<size_t>(data_tell(handle)) - 1, 1);
    }
    if (!data_eof(handle)) invariant_broken("%s: no end after the last byte", entry.name);
    std::vector<unsigned char> whole(entry.size + 1);
    data_seek(handle, 0, 0);
    if (entry.size && data_read(whole.data(), entry.size, 1, handle) != 1)
        invariant_broken("%s: cannot be read whole", entry.name);
    check_bytes(entry, whole.data(), 0, entry.size);
}

void read_entries()
{
    const ArchiveDirectory& directory = data_archive.directory;
    for (int i = 0; i < directory.count; ++i) {
        const ArchiveEntry entry = directory.entries[i];
        if (entry.offset + static_cast<uint64_t>(entry.size) > input_size)
            invariant_broken("%s lies outside the archive", entry.name);
        // A name with a folder in it could reach past the empty working folder.
        if (!entry.name[0] || std::strchr(entry.name, '/')) continue;
        int handle = data_open(entry.name, "rb");
        if (handle < 0) invariant_broken("%s is listed but does not open", entry.name);
        // Names compare without case: a handle may serve an earlier entry of the same name.
        int served = data_archive.handles[handle].entry;
        if (served < 0 || served > i) invariant_broken("%s is served by entry %d", entry.name, served);
        read_in_pieces(handle, directory.entries[served]);
        read_in_lines(handle, directory.entries[served]);
        data_close(handle);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    start_fuzzing();
    input_bytes = data;
    input_size = size;
    if (accepted([&] { data_mount_bytes(data, size, "Data"); })) accepted(read_entries);
    data_unmount();
    end_input();
    return 0;
}
