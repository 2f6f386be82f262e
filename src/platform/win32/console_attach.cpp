// The programs are Windows programs (no console window of their own); run
// from a console, they write their usage and messages to it.
#include <windows.h>

#include <cstdio>

namespace {

bool handle_missing(DWORD which)
{
    HANDLE handle = GetStdHandle(which);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE;
}

struct ConsoleAttach {
    ConsoleAttach()
    {
        if (!handle_missing(STD_OUTPUT_HANDLE) && !handle_missing(STD_ERROR_HANDLE)) return;
        if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
        if (handle_missing(STD_OUTPUT_HANDLE)) std::freopen("CONOUT$", "w", stdout);
        if (handle_missing(STD_ERROR_HANDLE)) std::freopen("CONOUT$", "w", stderr);
    }
};

ConsoleAttach attach;

}  // namespace
