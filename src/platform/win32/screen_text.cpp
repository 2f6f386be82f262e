// The loading screen's lines through GDI, straight onto the window.
#include "platform/screen_text.h"

#include "platform/picture_scale.h"
#include "platform/win32/win32_window.h"

#include <cstring>

// One font serves all lines. While it is open, a further open keeps it and ignores the new line
// height.
static HFONT font = nullptr;

bool platform_open_screen_font(int line_height)
{
    if (font) return true;
    font = CreateFontA(line_height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH, "Arial");
    return font != nullptr;
}

void platform_close_screen_font()
{
    if (font) DeleteObject(font);
    font = nullptr;
}

void platform_draw_screen_text(const char* text, int x, int y, bool lit)
{
    if (!font || !win32_dc || !text || !*text) return;
    const ShownPoint at = platform_shown_point(x, y);
    HGDIOBJ previous = SelectObject(win32_dc, font);
    // The opaque black background covers what was there, so drawing the same text unlit, black on
    // black, wipes it out.
    SetBkMode(win32_dc, OPAQUE);
    SetBkColor(win32_dc, RGB(0, 0, 0));
    SetTextColor(win32_dc, lit ? RGB(255, 255, 255) : RGB(0, 0, 0));
    TextOutA(win32_dc, static_cast<int>(at.x), static_cast<int>(at.y), text, static_cast<int>(std::strlen(text)));
    // GDI cannot properly delete a font still selected into a device context, so the previous one
    // goes back.
    SelectObject(win32_dc, previous);
    // GDI may batch its calls; the flush puts the line on the window now.
    GdiFlush();
}
