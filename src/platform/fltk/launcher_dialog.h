// The launcher's dialog window (FLTK behind it; nothing of FLTK shows here).
#pragma once

#include "launcher/launcher_options.h"

// Shows the dialog and runs until it closes. OK calls on_ok with what the
// controls hold; when it returns true the dialog closes, else it stays.
// Cancel, Escape and the window manager's close button close it. Returns
// the program's exit code.
int run_launcher_dialog(bool (*on_ok)(const LauncherOptions& options));

// A modal box titled "Error" with the text and an OK button, over the
// dialog. The text goes to standard error as well. With KARVEL_UNATTENDED
// set the box still shows, so that a test driving the dialog can see it,
// but closes itself after ten seconds: nothing waits for a person.
void launcher_error_box(const char* text);

// The launcher's --help text, in the platform's words.
extern const char* const launcher_usage_text;
// A command line the launcher does not take: on standard error, and where a
// double-click has no console (Windows) in a box as well.
void launcher_command_line_error(const char* text);
