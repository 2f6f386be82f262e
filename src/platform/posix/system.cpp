/*
 * Tunes malloc, sets environment variables, tests whether files can be made in a folder and tells
 * whether standard error is a terminal.
 */
#include "platform/system.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <unistd.h>

void keep_freed_memory()
{
    // Larger blocks get mappings of their own, which go back to the system as soon as they are
    // freed; smaller ones stay in the heap for reuse.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#ifdef M_TOP_PAD  // not in every C library (a browser's has none)
    mallopt(M_TOP_PAD, 64 * 1024 * 1024);
#endif
}

void set_environment(const char* name, const char* value, bool replace) { setenv(name, value, replace ? 1 : 0); }

std::string why_no_files_in(const char* folder)
{
    // Making a file in a folder takes both permissions: to write its entries and to pass through
    // it.
    return access(folder, W_OK | X_OK) == 0 ? "" : std::strerror(errno);
}

bool error_output_is_terminal() { return isatty(2) != 0; }
