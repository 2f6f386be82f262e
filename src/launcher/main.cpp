// launcher: the dialog that picks the demo's options and starts it.
#include "launcher/start_demo.h"
#include "platform/fltk/launcher_dialog.h"

#include <cstdio>
#include <cstring>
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

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(launcher_usage_text, stdout);
        return 0;
    }
    if (argc > 1) {
        const std::string text = std::string("launcher: it takes nothing on its command line, not ") + argv[1] +
                                 "\n\n" + launcher_usage_text;
        launcher_command_line_error(text.c_str());
        return 2;
    }
    return run_launcher_dialog(ok_pressed);
}
