/*
 * Builds the launcher's fixed-size dialog, runs FLTK's event loop on it and hands the chosen
 * settings to the caller's on_ok. run_launcher_dialog keeps a LauncherDialog on its stack with
 * pointers to the widgets, and the callbacks get that struct's address as their data. OK packs the
 * widgets' values into a LauncherOptions and hides the window when on_ok accepts them; hiding the
 * last window is what ends the loop. Widgets join the window because they are made between its
 * construction and its end() call.
 */
#include "platform/fltk/launcher_dialog.h"

#include "platform/fltk/centred_window.h"
#include "platform/fltk/dialog_style.h"
#include "platform/fltk/digit_field.h"
#include "platform/fltk/list_field.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Tooltip.H>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// add_list finds the end of the list by the closing null, so new entries go before it; the index
// passed as selected counts from the front.
const char* const resolutions[] = {"512x384", "640x480", "800x600", "960x720", "1024x768", "1280x1024",
                                   "1600x1200", nullptr};
const char* const depths[] = {"8", "15", "16", "24", "32", nullptr};

// The dialog's controls; FLTK owns the widgets through the window.
struct LauncherDialog {
    Fl_Window* window = nullptr;
    ListField* resolution = nullptr;
    ListField* bits = nullptr;
    DigitField* start = nullptr;
    Fl_Check_Button* fullscreen = nullptr;
    Fl_Check_Button* desktop = nullptr;
    Fl_Check_Button* sound = nullptr;
    Fl_Check_Button* statistics = nullptr;
    bool (*on_ok)(const LauncherOptions& options) = nullptr;
};

// FLTK keeps the hint's pointer, not a copy, so the text must outlive the widget, as the literals
// passed here do. A null hint means no tooltip.
void style(Fl_Widget* widget, const char* hint)
{
    widget->labelfont(dialog_font);
    widget->labelsize(dialog_font_size);
    widget->tooltip(hint);
}

// FLTK insets a label inside its box by 3 pixels; the box is widened so
// that the text starts at x.
void add_label(int x, int y, int w, int h, const char* text)
{
    // For x 8 and w 86 the box runs from 5 to 97, and the text has the 86 pixels from 8 to 94.
    Fl_Box* label = new Fl_Box(x - 3, y, w + 6, h, text);
    style(label, nullptr);
    label->labelcolor(FL_WHITE);
    label->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_TOP);
}

// selected counts from 0: 1 in resolutions picks 640x480, and 4 in depths picks 32.
ListField* add_list(int x, int y, int w, int h, const char* const* items, int selected, const char* hint)
{
    ListField* list = new ListField(x, y, w, h);
    style(list, hint);
    list->textfont(dialog_font);
    list->textsize(dialog_font_size);
    list->textcolor(FL_BLACK);
    for (const char* const* item = items; *item; ++item) list->add(*item, 0, nullptr, nullptr, 0);
    list->value(selected);
    return list;
}

DigitField* add_start_field(int x, int y, int w, int h, const char* hint)
{
    DigitField* field = new DigitField(x, y, w, h);
    style(field, hint);
    field->color(FL_WHITE);
    field->textfont(dialog_font);
    field->textsize(dialog_font_size);
    field->textcolor(FL_BLACK);
    return field;
}

Fl_Check_Button* add_check(int x, int y, int w, int h, const char* text, bool checked, const char* hint)
{
    Fl_Check_Button* check = new Fl_Check_Button(x, y, w, h, text);
    style(check, hint);
    check->labelcolor(FL_WHITE);
    check->color(FL_BLACK);
    check->value(checked ? 1 : 0);
    return check;
}

Fl_Button* add_button(int x, int y, int w, int h, const char* text, Fl_Callback* pressed, void* data)
{
    Fl_Button* button = new Fl_Button(x, y, w, h, text);
    style(button, nullptr);
    button->callback(pressed, data);
    return button;
}

// Reads the widgets as they stand. Deactivating the desktop box does not untick it, so desktop can
// be true while fullscreen is false.
LauncherOptions picked_options(const LauncherDialog& dialog)
{
    LauncherOptions options;
    options.resolution = dialog.resolution->text();
    options.bits = dialog.bits->text();
    options.start_text = dialog.start->value();
    options.fullscreen = dialog.fullscreen->value() != 0;
    options.desktop = dialog.desktop->value() != 0;
    options.sound = dialog.sound->value() != 0;
    options.statistics = dialog.statistics->value() != 0;
    return options;
}

// on_ok runs while the dialog is still shown; when it returns false the window stays with its
// settings, and the user can change them and press OK again.
void ok_pressed(Fl_Widget*, void* data)
{
    LauncherDialog* dialog = static_cast<LauncherDialog*>(data);
    if (dialog->on_ok(picked_options(*dialog))) dialog->window->hide();
}

// Serves both the Cancel button and the window's own close request; on_ok is not called.
void close_pressed(Fl_Widget*, void* data) { static_cast<LauncherDialog*>(data)->window->hide(); }

// Keeping the desktop's resolution is a way of playing full screen: in a
// window it has nothing to say.
void fullscreen_toggled(Fl_Widget*, void* data)
{
    LauncherDialog* dialog = static_cast<LauncherDialog*>(data);
    if (dialog->fullscreen->value()) dialog->desktop->activate();
    else dialog->desktop->deactivate();
}

// Must run while the window is the current FLTK group, since no widget is added to it by hand.
// Positions are pixels in the 208 x 126 client area. The two lists share a one pixel edge: the
// first ends at 96 + 73 = 169 and the second starts at 168. The second ends at 201, as does the
// start field below.
void add_controls(LauncherDialog* dialog)
{
    add_label(8, 8, 86, 13, "choose resolution:");
    add_label(8, 32, 35, 13, "start at:");
    dialog->resolution = add_list(96, 8, 73, 21, resolutions, 1,
                                  "Choose resolution, Karvel will take the nearest available");
    dialog->bits = add_list(168, 8, 33, 21, depths, 4, "Choose color depth, Karvel will take the nearest available");
    dialog->start = add_start_field(96, 32, 105, 21, "Specify the starting point in seconds");
    dialog->fullscreen = add_check(8, 56, 97, 17, "fullscreen", true, "Run in fullscreen/window mode");
    // The box starts ticked and the desktop box starts active, so the two agree before the first
    // toggle.
    dialog->fullscreen->callback(fullscreen_toggled, dialog);
    dialog->desktop = add_check(8, 72, 97, 17, "keep desktop", false,
                                "Fullscreen at the desktop's own resolution: no display mode switch, the picture "
                                "scaled up between black bars");
    dialog->sound = add_check(8, 88, 97, 17, "play sound", true, "Enables sound");
    dialog->statistics = add_check(8, 104, 97, 17, "show stats", false, "Show statistics");
    add_button(152, 64, 51, 17, "OK", ok_pressed, dialog);
    add_button(152, 88, 51, 17, "Cancel", close_pressed, dialog)->shortcut(FL_Escape);
}

// FLTK's own ends the line without a newline ("Can't open display: ").
void fatal_error_line(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::fputs("launcher: ", stderr);
    std::vfprintf(stderr, format, arguments);
    std::fputs("\n", stderr);
    va_end(arguments);
    // FLTK does not expect its fatal handler to return, so the program ends here.
    std::exit(1);
}

}  // namespace

int run_launcher_dialog(bool (*on_ok)(const LauncherOptions& options))
{
    const int width = 208, height = 126;
    // Set before anything below needs the display, so that a failure to open it is reported
    // through this handler.
    Fl::fatal = fatal_error_line;
    Fl::set_font(dialog_font, dialog_font_face);
    Fl_Tooltip::font(dialog_font);
    Fl_Tooltip::size(dialog_font_size);
    LauncherDialog dialog;
    dialog.on_ok = on_ok;
    auto window = centred_window(width, height, "Karvel Launcher");
    // A borrowed pointer: the unique_ptr deletes the window, and with it the widgets, when this
    // function returns.
    dialog.window = window.get();
    window->color(FL_BLACK);
    window->border(0);
    window->callback(close_pressed, &dialog);
    add_controls(&dialog);
    window->end();
    window->show();
    // Returns once no window is shown. dialog and window are locals that the callbacks use, so the
    // loop has to finish inside this function.
    return Fl::run();
}
