/*
 * Loads an archive's table of contents and checks it against the file's size. The file starts with
 * a two-byte entry count followed by fixed-size records, each holding a name, an offset and a
 * size; numbers are stored low byte first. The directory's count is set only once every record has
 * passed, so a failed read leaves the directory empty and a reason in error.
 */
#include "archive/archive_format.h"

#include <cstdio>
#include <cstring>

static uint32_t read_le(const unsigned char* bytes, int count)
{
    uint32_t value = 0;
    // Goes from the last byte to the first, so the bytes 0x34 0x12 give 0x1234 whatever the
    // machine's byte order; count may be at most 4.
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

static long file_size(FILE* stream)
{
    if (std::fseek(stream, 0, SEEK_END) != 0) return -1;
    long size = std::ftell(stream);
    // Rewinds, because the entry count is read from the start right afterwards.
    std::fseek(stream, 0, SEEK_SET);
    return size;
}

static bool read_record(FILE* stream, ArchiveEntry* entry)
{
    unsigned char record[ARCHIVE_RECORD_SIZE];
    if (std::fread(record, 1, sizeof record, stream) != sizeof record) return false;
    std::memcpy(entry->name, record, ARCHIVE_NAME_SIZE);
    // Forces an end on a name that fills its whole field, at the cost of its last character.
    entry->name[ARCHIVE_NAME_SIZE - 1] = '\0';
    entry->offset = read_le(record + 32, 4);
    entry->size = read_le(record + 36, 4);
    entry->position = 0;
    return true;
}

bool read_archive_directory(FILE* stream, ArchiveDirectory* directory, char* error, int error_size)
{
    const size_t room = static_cast<size_t>(error_size);
    directory->count = 0;
    long size = file_size(stream);
    unsigned char count_bytes[2];
    // A size of -1 from a failed seek or tell ends here as well.
    if (size < 2 || std::fread(count_bytes, 1, 2, stream) != 2) {
        std::snprintf(error, room, "the archive is too short to hold its entry count");
        return false;
    }
    int count = static_cast<int>(read_le(count_bytes, 2));
    // The format has no signature; any other file (text, a picture) starts
    // with two bytes that count far more entries than an archive can hold.
    if (count > ARCHIVE_MAX_ENTRIES) {
        std::snprintf(error, room, "it is no archive: its first two bytes count %d entries, more than the %d an "
                      "archive holds", count, ARCHIVE_MAX_ENTRIES);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        // The check of count against ARCHIVE_MAX_ENTRIES keeps i inside the entries array.
        ArchiveEntry* entry = &directory->entries[i];
        if (!read_record(stream, entry)) {
            std::snprintf(error, room, "the archive's directory is cut short after %d of %d entries", i,
                          count);
            return false;
        }
        // Adding in 64 bits stops a wrap: offset 4294967295 with size 2 would come to 1 in 32 bits
        // and pass. An entry ending exactly at the end of the file is accepted.
        if (static_cast<uint64_t>(entry->offset) + entry->size > static_cast<uint64_t>(size)) {
            std::snprintf(error, room, "entry \"%s\" lies outside the archive (offset %u, size %u, file %ld bytes)",
                          entry->name, entry->offset, entry->size, size);
            return false;
        }
    }
    directory->count = count;
    return true;
}
