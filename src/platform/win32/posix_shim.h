// Included ahead of every source of the Windows build (-include): the few
// POSIX calls the engine makes, in the forms MinGW's C library offers.
#pragma once

#ifdef _WIN32

#include <direct.h>
#include <io.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

// The C library keeps its own heap; there is nothing to tune.
#define M_MMAP_THRESHOLD 0
#define M_TRIM_THRESHOLD 0
#define M_TOP_PAD 0
static inline int karvel_mallopt(int, int) { return 1; }
#define mallopt karvel_mallopt

static inline int karvel_mkdir(const char* path, int) { return _mkdir(path); }
#define mkdir karvel_mkdir

#define lstat stat

// The C library knows no execute permission: asking for it fails outright.
static inline int karvel_access(const char* path, int mode) { return _access(path, mode & 6); }
#define access karvel_access

static inline int setenv(const char* name, const char* value, int overwrite)
{
    if (!overwrite && getenv(name)) return 0;
    return _putenv_s(name, value);
}

#endif
