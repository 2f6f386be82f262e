// Bytes in memory as a C stream on Windows, whose C library has no custom
// streams: a temporary file that the system deletes when it is closed.
#include "platform/memory_file.h"

#include <windows.h>

FILE* open_memory_file(const void* bytes, size_t size)
{
    char folder[MAX_PATH], name[MAX_PATH];
    if (!GetTempPathA(sizeof folder, folder) || !GetTempFileNameA(folder, "krv", 0, name)) return nullptr;
    FILE* stream = std::fopen(name, "w+bD");  // D: deleted on close
    if (!stream) return nullptr;
    if (size > 0 && std::fwrite(bytes, 1, size, stream) != size) {
        std::fclose(stream);
        return nullptr;
    }
    std::rewind(stream);
    return stream;
}
