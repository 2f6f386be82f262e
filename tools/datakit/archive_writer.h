// Writes and reads archives in the "Data" format for the data kit.
#pragma once

#include "datakit/files.h"

#include <string>
#include <vector>

struct PackedFile {
    std::string name;              // the entry name, at most 31 characters
    std::vector<unsigned char> bytes;
};

// Writes the archive through put_file (a new file renamed into place);
// false with a message in error when a name is too long, there are too many
// files, the file cannot be written or (KEEP_EXISTING) the name is taken.
bool write_archive(const std::string& path, const std::vector<PackedFile>& files, std::string* error,
                   FileWrite mode = REPLACE_EXISTING);
// Reads every entry of an archive straight from its directory.
bool read_archive(const std::string& path, std::vector<PackedFile>* files, std::string* error);
