#include "platform/system.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <io.h>

// The C library keeps its own heap; there is nothing to tune.
void keep_freed_memory() {}

void set_environment(const char* name, const char* value, bool replace)
{
    if (!replace && std::getenv(name)) return;
    _putenv_s(name, value);
}

// The C library knows no execute permission on folders: only writing is asked.
std::string why_no_files_in(const char* folder)
{
    return _access(folder, 2) == 0 ? "" : std::strerror(errno);
}

bool error_output_is_terminal() { return _isatty(2) != 0; }
