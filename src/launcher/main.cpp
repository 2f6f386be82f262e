// launcher: the dialog that picks the demo's options and starts it.
#include "launcher/start_demo.h"
#include "platform/fltk/launcher_dialog.h"

#include <cstdio>
#include <string>

// OK: true closes the dialog; on failure the user may try again.
static bool ok_pressed(const LauncherOptions& options)
{
    std::string reason;
    if (start_demo(options, &reason)) return true;
    std::fprintf(stderr, "launcher: %s\n", reason.c_str());
    launcher_error_box(start_failed_text);
    return false;
}

int main() { return run_launcher_dialog(ok_pressed); }
