// Finding the demo's program file on Windows: NAME.exe, PATH entries
// separated by ';'; paths in UTF-8, through the wide-character calls.
#include "platform/program_lookup.h"

#include "platform/win32/wide_text.h"

#include <windows.h>

#include <cstdlib>
#include <vector>

static bool is_file(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(wide_text(path).c_str());
    // A folder that happens to be named like the program does not count.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string find_program(const std::string& name, const ProgramSearch& search)
{
    // The order is the precedence: the program's own folder, the working folder, then PATH from
    // left to right.
    std::vector<std::string> directories{search.own_directory, search.working_directory};
    // For "a;b" the entries start at 0 and 2, and the next start, 4, ends the loop. An empty PATH
    // gives one empty entry.
    for (size_t start = 0; start <= search.path.size();) {
        size_t end = search.path.find(';', start);
        if (end == std::string::npos) end = search.path.size();
        directories.push_back(search.path.substr(start, end - start));
        start = end + 1;
    }
    for (const std::string& directory : directories) {
        // An empty folder would otherwise turn into a path at the root of the current drive.
        if (directory.empty()) continue;
        const std::string file = directory + "\\" + name + ".exe";
        if (is_file(file)) return file;
    }
    return "";
}

ProgramSearch current_program_search()
{
    ProgramSearch search;
    search.own_directory = program_folder();
    search.working_directory = working_folder();
    if (const wchar_t* text = _wgetenv(L"PATH")) search.path = utf8_text(text);
    return search;
}
