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
void data_unmount();
// A handle 0 to 15, or -1 when the name is neither on disk nor packed.
int data_open(const char* name, const char* mode);
void data_close(int handle);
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
