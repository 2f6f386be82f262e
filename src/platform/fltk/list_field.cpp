/*
 * Draws the closed state of the drop-down list; the menu itself stays Fl_Choice's work. draw()
 * lays out the frame, the arrow button and the item area, then passes the last two to its helpers.
 */
#include "platform/fltk/list_field.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

void ListField::draw()
{
    const int dx = Fl::box_dx(FL_DOWN_BOX), dy = Fl::box_dy(FL_DOWN_BOX);
    const int inner_h = h() - 2 * dy;
    // The button is square up to 15 pixels: with a 2 pixel frame, a list 21 high has inner_h 17
    // and gets a 15 wide button.
    const int button_w = std::min(inner_h, 15);
    const int button_x = x() + w() - dx - button_w;
    draw_box(FL_DOWN_BOX, FL_BACKGROUND2_COLOR);
    draw_box(FL_UP_BOX, button_x, y() + dy, button_w, inner_h, FL_BACKGROUND_COLOR);
    draw_arrow(button_x, y() + dy, button_w, inner_h);
    draw_item(x() + dx, y() + dy + 1, button_x - x() - dx, inner_h - 2);
}

void ListField::draw_arrow(int x, int y, int w, int h)
{
    // For w 15, half is 3 and left is x + 4, so the arrow spans 4 to 10 around the middle pixel 7.
    // The lower bound of 1 keeps an arrow in a very narrow button.
    const int half = std::max((w - 4) / 3, 1);
    const int left = x + (w - 2 * half - 1) / 2;
    const int top = y + (h - half - 1) / 2;
    fl_color(active_r() ? FL_FOREGROUND_COLOR : fl_inactive(FL_FOREGROUND_COLOR));
    fl_polygon(left, top, left + 2 * half, top, left + half, top + half);
}

void ListField::draw_item(int x, int y, int w, int h)
{
    const bool focused = Fl::focus() == this;
    // Keeps a long item from running over the arrow button; the pop at the end must match it.
    fl_push_clip(x, y, w, h);
    if (focused) {
        fl_color(FL_SELECTION_COLOR);
        fl_rectf(x, y, w, h);
    }
    // Null when no item is chosen: the field then stays blank.
    if (const char* item = text()) {
        fl_font(textfont(), textsize());
        fl_color(focused ? FL_WHITE : textcolor());
        fl_draw(item, x + 1, y, w - 1, h, FL_ALIGN_LEFT);
    }
    fl_pop_clip();
}
