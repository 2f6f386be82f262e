/*
 * Starts a program as a process of its own and returns without waiting for it. The path is given
 * both as the program to run and as the first quoted word of its command line.
 */
#include "platform/process_start.h"

#include "platform/win32/command_quote.h"
#include "platform/win32/wide_text.h"

#include <windows.h>

bool start_detached(const std::string& program, const std::vector<std::string>& arguments, std::string* error)
{
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // Kept in a variable because CreateProcessW needs a command line it may write to.
    std::wstring line = wide_text(join_command_line(words));
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(wide_text(program).c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        *error = "cannot start " + program + " (Windows error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    // Closing the handles does not end the process; it only gives up this side's hold on it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}
