// Just the header of an MDL file, packed as the data kit packs it: the
// scene makers read the counts from it.
#pragma once

#include "datakit/archive_writer.h"

#include <cstring>
#include <string>
#include <vector>

inline PackedFile model_header(const std::string& name, int vertices, int triangles)
{
    PackedFile file{name, std::vector<unsigned char>(84, 0)};
    std::memcpy(&file.bytes[60], &vertices, 4);
    std::memcpy(&file.bytes[64], &triangles, 4);
    return file;
}
