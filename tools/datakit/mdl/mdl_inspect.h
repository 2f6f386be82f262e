// karvel-data inspect for MDL files: counts, skin size and the extent of
// the model in each range of the characters' frame layout.
#pragma once

int inspect_mdl(const char* path);
bool is_mdl_name(const char* path);
