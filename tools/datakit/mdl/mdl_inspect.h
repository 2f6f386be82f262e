// karvel-data inspect for MDL files: counts, skin size and the extent of
// the model in each range of the characters' frame layout.
#pragma once

#include <vector>

// Describes the model read from the file named name; 1 after a message
// when the bytes are no model.
int inspect_mdl(const char* name, const std::vector<unsigned char>& bytes);
bool is_mdl_name(const char* path);
// True when the bytes start like an MDL file.
bool has_mdl_magic(const std::vector<unsigned char>& bytes);
