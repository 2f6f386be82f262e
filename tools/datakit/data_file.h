// Whole files read the way the demo reads them: loose in the working
// directory, else from the mounted archive.
#pragma once

#include <vector>

// False when the name is neither on disk nor in the archive.
bool read_data_file(const char* name, std::vector<unsigned char>* bytes);
