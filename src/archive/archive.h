// Every asset is read through small integer handles. A name is served from
// a plain file in the working directory when there is one, else from the
// archive "Data"; so a loose file overrides the packed copy of its name.
#pragma once

#include "archive/archive_format.h"

#include <cstdio>

enum { DATA_MAX_HANDLES = 16 };

struct DataHandle {
    bool in_use;
    int entry;    // index into the directory, -1 for a disk file
    FILE* file;   // the disk file, or null
};

struct DataArchive {
    FILE* stream;  // the archive file, open from mounting to unmounting
    ArchiveDirectory directory;
    DataHandle handles[DATA_MAX_HANDLES];
};

extern DataArchive data_archive;

// A missing archive is no error: names are then looked for on disk only.
// A damaged one is fatal. Always returns 0.
int data_mount(const char* archive_name);
// The same for an archive held in memory (the bytes must stay alive until
// unmounting); label names it in messages.
int data_mount_bytes(const void* bytes, size_t size, const char* label);
void data_unmount();
// A handle 0 to 15, or -1 when the name is neither on disk nor packed.
int data_open(const char* name, const char* mode);
// A handle that reads bytes in memory (which must outlive it) as a disk
// file of that size; every reader that takes a handle takes this one.
int data_open_bytes(const void* bytes, size_t size, const char* name);
void data_close(int handle);
// Closes every handle, for a caller that gave up half-way through a file.
void data_close_all();
// fread semantics; for packed entries a read past the end reads nothing.
size_t data_read(void* buffer, size_t size, size_t count, int handle);
// The next byte 0 to 255, or -1 at the end.
int data_getc(int handle);
// fgets semantics: a line up to and including its line feed, or null.
char* data_gets(char* buffer, int capacity, int handle);
// origin 0: from the start, 1: from the current position, 2: back from the end.
int data_seek(int handle, long offset, int origin);
long data_tell(int handle);
int data_eof(int handle);
