// Where "Data" and "Music" are read from: the working folder when it has
// the data, else the folder an installed package keeps it in.
#pragma once

#include <string>

// The installed package's folder, or "" where there is none (Windows, the
// browser).
extern const char* const installed_data_folder;
// "" for the working folder, else a folder with a trailing slash.
extern std::string data_folder;

// A data file's name as it is opened: data_folder + name.
std::string data_path(const char* name);
