// The start-second field: three characters that are digits or blanks, like
// a masked edit. Blanks show as spaces; a typed digit or space overwrites
// the character at the cursor, deleting leaves a blank; anything else typed
// or pasted is ignored.
#pragma once

#include <FL/Fl_Input.H>

class DigitField : public Fl_Input {
public:
    static constexpr int length = 3;
    DigitField(int x, int y, int w, int h);
    int handle(int event) override;

private:
    int handle_key();
    void put_text(const char* text);
    int blank_selection();
    void blank(int from, int to);
    void keep_length();
    void keep_cursor_in_text();
};
