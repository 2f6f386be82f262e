/*
 * Finds a program file by trying directories in a fixed order and returning the first match.
 * current_program_search gathers the directories of this process, while find_program looks only at
 * the search it is handed, so a caller can pass one of its own making.
 */
#include "platform/program_lookup.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

static bool is_executable_file(const std::string& file)
{
    std::error_code error;
    // access alone would also accept a directory, where the execute permission means that it may
    // be entered.
    return fs::is_regular_file(file, error) && access(file.c_str(), X_OK) == 0;
}

static std::vector<std::string> search_directories(const ProgramSearch& search)
{
    std::vector<std::string> directories{search.own_directory, search.working_directory};
    size_t start = 0;
    // With <= a last empty entry is still taken: "a:" gives "a" and "", and an empty path gives a
    // single "". find_program skips the empty ones.
    while (start <= search.path.size()) {
        size_t end = search.path.find(':', start);
        if (end == std::string::npos) end = search.path.size();
        directories.push_back(search.path.substr(start, end - start));
        start = end + 1;
    }
    return directories;
}

std::string find_program(const std::string& name, const ProgramSearch& search)
{
    for (const std::string& directory : search_directories(search)) {
        if (directory.empty()) continue;
        std::string file = (fs::path(directory) / name).string();
        if (is_executable_file(file)) return file;
    }
    return "";
}

ProgramSearch current_program_search()
{
    ProgramSearch search;
    std::error_code error;
    fs::path own = fs::read_symlink("/proc/self/exe", error);
    // On failure the field stays empty, which find_program takes as nothing to search.
    if (!error) search.own_directory = own.parent_path().string();
    fs::path working = fs::current_path(error);
    if (!error) search.working_directory = working.string();
    if (const char* path = std::getenv("PATH")) search.path = path;
    return search;
}
