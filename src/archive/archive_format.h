// The archive file "Data": a little-endian entry count (2 bytes), then a
// directory of 40-byte records (a 32-byte zero-padded name, the offset of
// the entry's first byte from the start of the file, its size), then the
// entries' bytes wherever the offsets say.
#pragma once

#include <cstdint>
#include <cstdio>

enum {
    ARCHIVE_NAME_SIZE = 32,
    ARCHIVE_RECORD_SIZE = 40,
    ARCHIVE_MAX_ENTRIES = 256,
};

struct ArchiveEntry {
    char name[ARCHIVE_NAME_SIZE];
    uint32_t offset;
    uint32_t position;  // read position within the entry; survives closing
    uint32_t size;
};

struct ArchiveDirectory {
    int count;
    ArchiveEntry entries[ARCHIVE_MAX_ENTRIES];
};

// Reads and checks the directory of an open archive stream. False with a
// message in error when the file is damaged or holds more than fits: a
// directory cut short, more than 256 entries, an entry outside the file.
bool read_archive_directory(FILE* stream, ArchiveDirectory* directory, char* error, int error_size);
