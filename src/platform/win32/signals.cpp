// Windows' counterpart of the signals that end the demo: Control-C,
// Control-Break and the console closing reach a handler on a thread of the
// system's own, which puts the display mode back and ends the process at
// once, whatever the main thread is doing (a message box included: it goes
// with the process).
#include "platform/signals.h"

#include "platform/display_mode.h"

#include <windows.h>

#include <cstdio>
#include <string>

static std::string program_name;

static BOOL WINAPI end_on_console_event(DWORD event)
{
    // 128 + the number of the signal that means the same on POSIX systems.
    const int number = event == CTRL_C_EVENT ? 2 : event == CTRL_BREAK_EVENT ? 15 : 1;
    platform_restore_display_mode();
    std::fprintf(stderr, "%s: ended by signal %d\n", program_name.c_str(), number);
    std::fflush(stderr);
    ExitProcess(static_cast<UINT>(128 + number));
}

void end_at_once_on_signals(const char* program)
{
    program_name = program;
    SetConsoleCtrlHandler(end_on_console_event, TRUE);
}
