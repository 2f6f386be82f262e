/*
 * Holds the data folder's prefix and puts it before file names.
 */
#include "shell/data_folder.h"

std::string data_folder;

std::string data_path(const char* name) { return data_folder + name; }
