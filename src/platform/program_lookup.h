// Finding the demo's program file.
#pragma once

#include <string>

// Where to look, in this order: the launcher's own directory, the working
// directory, then each directory of the PATH text (entries separated by
// ':'; empty entries are skipped). Empty directories are skipped.
struct ProgramSearch {
    std::string own_directory;
    std::string working_directory;
    std::string path;
};

// The full name of the first executable regular file called name, or "".
std::string find_program(const std::string& name, const ProgramSearch& search);

// The search of this process: its executable's directory, its working
// directory and its PATH.
ProgramSearch current_program_search();
