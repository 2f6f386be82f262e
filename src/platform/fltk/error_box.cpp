/*
 * Shows an error in a modal FLTK box and holds the usage text. launcher_error_box writes the
 * message to standard error first, then sizes a window around it and runs its own event loop until
 * that window is hidden. The OK button, and in an unattended run a timeout, hide it through
 * close_box.
 */
#include "platform/fltk/launcher_dialog.h"

#include "platform/fltk/centred_window.h"
#include "platform/fltk/dialog_style.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>

#include <cstdio>
#include <cstdlib>

static constexpr double unattended_seconds = 10.0;

static void close_box(void* window) { static_cast<Fl_Window*>(window)->hide(); }
static void ok_pressed(Fl_Widget*, void* window) { close_box(window); }

// A variable set to the empty string counts as not set.
static bool unattended()
{
    const char* value = std::getenv("KARVEL_UNATTENDED");
    return value && *value;
}

void launcher_error_box(const char* text)
{
    std::fprintf(stderr, "Error: %s\n", text);
    std::fflush(stderr);
    // fl_width measures in the current font, so the font is set before the width is worked out.
    fl_font(dialog_font, dialog_font_size);
    const int margin = 16, button_width = 75, button_height = 23;
    const int width = static_cast<int>(fl_width(text)) + 2 * margin;
    // Three margins, the 13 pixel line and the button: 48 + 13 + 23 = 84, which puts the button's
    // top at 45.
    const int height = 3 * margin + 13 + button_height;
    auto box = centred_window(width, height, "Error");
    Fl_Box* message = new Fl_Box(margin, margin, width - 2 * margin, 13, text);
    message->labelfont(dialog_font);
    message->labelsize(dialog_font_size);
    message->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
    Fl_Return_Button* ok = new Fl_Return_Button((width - button_width) / 2, height - margin - button_height,
                                                button_width, button_height, "OK");
    ok->labelfont(dialog_font);
    ok->labelsize(dialog_font_size);
    ok->callback(ok_pressed, box.get());
    box->end();
    box->set_modal();
    box->show();
    if (unattended()) Fl::add_timeout(unattended_seconds, close_box, box.get());
    while (box->shown()) Fl::wait();
    // When OK came first the timeout is still pending, and would later call close_box with a
    // deleted window.
    Fl::remove_timeout(close_box, box.get());
}

void launcher_command_line_error(const char* text) { std::fputs(text, stderr); }

const char* const launcher_usage_text =
    "usage: launcher\n"
    "       launcher --help\n\n"
    "Opens a small dialog that picks the demo's resolution, colour depth, start\n"
    "second, full screen (in exactly that mode, or keeping the desktop's own with\n"
    "the picture scaled up) or window, sound and statistics, then starts\n"
    "plx_karvel (beside the launcher, in the working directory or on the PATH)\n"
    "with the matching words and closes. Run it in the folder that holds Data and\n"
    "Music, or anywhere when the package installed them.\n";
