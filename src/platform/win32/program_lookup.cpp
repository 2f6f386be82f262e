// Finding the demo's program file on Windows: NAME.exe, PATH entries
// separated by ';'.
#include "platform/program_lookup.h"

#include <windows.h>

#include <cstdlib>
#include <vector>

static bool is_file(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string find_program(const std::string& name, const ProgramSearch& search)
{
    std::vector<std::string> directories{search.own_directory, search.working_directory};
    for (size_t start = 0; start <= search.path.size();) {
        size_t end = search.path.find(';', start);
        if (end == std::string::npos) end = search.path.size();
        directories.push_back(search.path.substr(start, end - start));
        start = end + 1;
    }
    for (const std::string& directory : directories) {
        if (directory.empty()) continue;
        const std::string file = directory + "\\" + name + ".exe";
        if (is_file(file)) return file;
    }
    return "";
}

ProgramSearch current_program_search()
{
    ProgramSearch search;
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    if (length > 0 && length < sizeof path) {
        search.own_directory = path;
        search.own_directory.erase(search.own_directory.find_last_of("\\/"));
    }
    if (GetCurrentDirectoryA(sizeof path, path)) search.working_directory = path;
    if (const char* text = std::getenv("PATH")) search.path = text;
    return search;
}
