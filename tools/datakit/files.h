// Small file helpers of the data kit.
#pragma once

#include <string>
#include <vector>

bool read_file(const std::string& path, std::vector<unsigned char>* bytes);
bool write_file(const std::string& path, const std::vector<unsigned char>& bytes);
// The part of a path after its last slash.
std::string base_name(const std::string& path);
