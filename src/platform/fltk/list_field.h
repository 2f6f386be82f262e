// A drop-down list drawn like a classic combo box: a white field with the
// chosen item, highlighted while the list has the focus, and a grey button
// with the arrow. Fl_Choice keeps a wider margin than narrow lists (the
// colour-depth one is 33 pixels wide) leave room for.
#pragma once

#include <FL/Fl_Choice.H>

class ListField : public Fl_Choice {
public:
    ListField(int x, int y, int w, int h) : Fl_Choice(x, y, w, h) {}

protected:
    void draw() override;

private:
    void draw_arrow(int x, int y, int w, int h);
    void draw_item(int x, int y, int w, int h);
};
