#include "platform/fltk/digit_field.h"

#include <FL/Fl.H>

#include <algorithm>
#include <cstring>
#include <string>

DigitField::DigitField(int x, int y, int w, int h) : Fl_Input(x, y, w, h)
{
    maximum_size(length);
    value("   ");
}

int DigitField::handle(int event)
{
    int used = 0;
    if (event == FL_KEYBOARD) used = handle_key();
    else if (event == FL_PASTE) {
        put_text(Fl::event_text());
        used = 1;
    } else {
        used = Fl_Input::handle(event);
        if (event == FL_PUSH || event == FL_DRAG || event == FL_RELEASE) keep_cursor_in_text();
    }
    keep_length();
    return used;
}

// Digits, Backspace and Delete are ours; other text is swallowed; keys
// without text (arrows, Tab, Escape, Return) and shortcuts go to Fl_Input.
int DigitField::handle_key()
{
    int key = Fl::event_key();
    const char* text = Fl::event_text();
    bool shortcut = Fl::event_state(FL_CTRL | FL_ALT | FL_META) != 0;
    if (key == FL_BackSpace || key == FL_Delete) {
        int from = blank_selection();
        if (from == position()) {
            int at = key == FL_BackSpace ? from - 1 : from;
            if (at >= 0 && at < length) blank(at, at + 1);
            if (key == FL_BackSpace && at >= 0) position(at);
        }
        return 1;
    }
    if (shortcut || Fl::event_length() == 0 || static_cast<unsigned char>(text[0]) < ' ')
        return Fl_Input::handle(FL_KEYBOARD);
    put_text(text);
    return 1;
}

void DigitField::put_text(const char* text)
{
    for (const char* c = text; *c; ++c) {
        if ((*c < '0' || *c > '9') && *c != ' ') continue;
        int at = blank_selection();
        if (at >= length) return;
        replace(at, at + 1, c, 1);
        position(at + 1);
    }
}

// Blanks the selected characters and puts the cursor at their start; with
// nothing selected the cursor stays. Returns the cursor.
int DigitField::blank_selection()
{
    int from = std::min(position(), mark());
    int to = std::max(position(), mark());
    if (from != to) {
        blank(from, to);
        position(from);
    }
    return from;
}

void DigitField::blank(int from, int to)
{
    std::string spaces(static_cast<size_t>(to - from), ' ');
    int cursor = position();
    replace(from, to, spaces.c_str(), to - from);
    position(cursor);
}

// Shortcuts of Fl_Input that cut or delete would shorten the text.
void DigitField::keep_length()
{
    if (size() == length) return;
    std::string text(value(), static_cast<size_t>(size()));
    text.resize(length, ' ');
    int cursor = std::min(position(), length);
    value(text.c_str());
    position(cursor);
}

// A click to the right of the digits puts the cursor just after the last
// one (at the start when there is none), where typing can go on.
void DigitField::keep_cursor_in_text()
{
    if (position() != mark()) return;
    const char* text = value();
    int end = length;
    while (end > 0 && text[end - 1] == ' ') --end;
    if (position() > end) position(end);
}
