// Where "Data" and "Music" are read from: the working folder when it has
// the data, else the folder an installed package keeps it in.
#pragma once

#include "platform/data_places.h"

#include <string>

// "" for the working folder, else a folder with a trailing slash.
extern std::string data_folder;

// A data file's name as it is opened: data_folder + name.
std::string data_path(const char* name);
