#include "shell/data_folder.h"

#ifdef KARVEL_INSTALLED_DATA
const char* const installed_data_folder = KARVEL_INSTALLED_DATA;
#else
const char* const installed_data_folder = "";
#endif

std::string data_folder;

std::string data_path(const char* name) { return data_folder + name; }
