// Writes and reads archives in the "Data" format for the data kit.
#pragma once

#include <string>
#include <vector>

struct PackedFile {
    std::string name;              // the entry name, at most 31 characters
    std::vector<unsigned char> bytes;
};

// Writes the archive; false with a message in error when a name is too
// long, there are too many files or the file cannot be written.
bool write_archive(const std::string& path, const std::vector<PackedFile>& files, std::string* error);
// Reads every entry of an archive straight from its directory.
bool read_archive(const std::string& path, std::vector<PackedFile>* files, std::string* error);
