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

static const char* const usage_text =
    "usage: launcher\n"
    "       launcher --help\n\n"
    "Opens a small dialog that picks the demo's resolution, colour depth, start\n"
    "second, full screen (in exactly that mode, or keeping the desktop's own with\n"
    "the picture scaled up) or window, sound and statistics, then starts\n"
    "plx_karvel (beside the launcher, in the working directory or on the PATH)\n"
    "with the matching words and closes. Run it in the folder that holds Data and\n"
    "Music, or anywhere when the package installed them.\n";

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage_text, stdout);
        return 0;
    }
    if (argc > 1) {
        std::fprintf(stderr, "launcher: it takes no words, not %s\n\n%s", argv[1], usage_text);
        return 2;
    }
    return run_launcher_dialog(ok_pressed);
}
