// The launcher's dialog on Windows: a borderless black window with the
// standard controls, built in code.
#include "platform/fltk/launcher_dialog.h"
#include "platform/win32/wide_text.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Starting at 101 keeps these clear of IDOK (1) and IDCANCEL (2), which share the same command
// switch.
enum {
    ID_RESOLUTION = 101, ID_BITS, ID_START, ID_FULLSCREEN, ID_DESKTOP, ID_SOUND, ID_STATISTICS,
};

// The null ends the list for add_list. The chosen entry's text goes into the options as it stands,
// while add_controls preselects by position: 1 is 640x480.
const char* const resolutions[] = {"512x384", "640x480", "800x600", "960x720", "1024x768", "1280x1024",
                                   "1600x1200", nullptr};
// Position 4, the preselected one, is 32; inserting a depth before it shifts the default.
const char* const depths[] = {"8", "15", "16", "24", "32", nullptr};

// State of the one dialog, shared by the helpers, the window procedure and the error box.
struct Dialog {
    HWND window = nullptr;
    HWND tooltips = nullptr;
    HFONT font = nullptr;
    HBRUSH black = nullptr;
    bool (*on_ok)(const LauncherOptions& options) = nullptr;
};

Dialog dialog;

HWND add(const char* kind, const char* text, DWORD style, int x, int y, int w, int h, int id, const char* hint)
{
    HWND control = CreateWindowExA(0, kind, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, dialog.window,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
                                   nullptr);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(dialog.font), TRUE);
    if (hint && dialog.tooltips) {
        TOOLINFOA tool = {};
        tool.cbSize = sizeof tool;
        // With these flags uId is the control's own handle, and the tooltip window watches the
        // control's mouse messages by itself.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = dialog.window;
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = const_cast<char*>(hint);
        SendMessageA(dialog.tooltips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    return control;
}

void add_list(int x, int y, int w, int id, const char* const* items, int selected, const char* hint)
{
    // For a drop-down list the height of 200 covers the opened list, not just the closed box.
    HWND list = add("COMBOBOX", "", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL, x, y, w, 200, id, hint);
    for (const char* const* item = items; *item; ++item) SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(*item));
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void add_check(int y, int id, const char* text, bool checked, const char* hint)
{
    HWND check = add("BUTTON", text, BS_AUTOCHECKBOX | WS_TABSTOP, 8, y, 97, 17, id, hint);
    SendMessageA(check, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Tab visits the controls in the order they are created here. Positions are pixels inside the
// 208x126 window that run_launcher_dialog opens.
void add_controls()
{
    add("STATIC", "choose resolution:", 0, 8, 8, 86, 13, -1, nullptr);
    add("STATIC", "start at:", 0, 8, 32, 35, 13, -1, nullptr);
    add_list(96, 8, 73, ID_RESOLUTION, resolutions, 1, "Choose resolution, Karvel will take the nearest available");
    add_list(168, 8, 33, ID_BITS, depths, 4, "Choose color depth, Karvel will take the nearest available");
    HWND start = add("EDIT", "", ES_NUMBER | WS_TABSTOP, 96, 32, 105, 21, ID_START,
                     "Specify the starting point in seconds");
    // Together with ES_NUMBER this limits typing to three digits, at most 999.
    SendMessageA(start, EM_LIMITTEXT, 3, 0);
    // Ticked at the start, which fits "keep desktop" starting out enabled; command() keeps the two
    // in step afterwards.
    add_check(56, ID_FULLSCREEN, "fullscreen", true, "Run in fullscreen/window mode");
    add_check(72, ID_DESKTOP, "keep desktop", false,
              "Fullscreen at the desktop's own resolution: no display mode switch, the picture scaled up between "
              "black bars");
    add_check(88, ID_SOUND, "play sound", true, "Enables sound");
    add_check(104, ID_STATISTICS, "show stats", false, "Show statistics");
    add("BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 152, 64, 51, 17, IDOK, nullptr);
    add("BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 152, 88, 51, 17, IDCANCEL, nullptr);
}

// Reads at most 63 characters; an empty field gives an empty string. For a drop-down list the text
// is the selected entry.
std::string text_of(int id)
{
    char text[64] = "";
    GetDlgItemTextA(dialog.window, id, text, sizeof text);
    return text;
}

bool checked(int id) { return IsDlgButtonChecked(dialog.window, id) == BST_CHECKED; }

LauncherOptions picked_options()
{
    LauncherOptions options;
    options.resolution = text_of(ID_RESOLUTION);
    options.bits = text_of(ID_BITS);
    // Padded, then cut, so the text always has three characters: "7" becomes "7" and two spaces,
    // an empty field three spaces.
    options.start_text = (text_of(ID_START) + "   ").substr(0, 3);  // the field's three places
    options.fullscreen = checked(ID_FULLSCREEN);
    options.desktop = checked(ID_DESKTOP);
    options.sound = checked(ID_SOUND);
    options.statistics = checked(ID_STATISTICS);
    return options;
}

// Receives the buttons' ids, and also Return and Escape, which IsDialogMessageA turns into IDOK
// and IDCANCEL. Notifications from other controls match no case and are ignored.
void command(int id)
{
    // When on_ok returns false the dialog stays open, with the choices as they were, for another
    // try.
    if (id == IDOK && dialog.on_ok(picked_options())) DestroyWindow(dialog.window);
    if (id == IDCANCEL) DestroyWindow(dialog.window);
    // Keeping the desktop's resolution is a way of playing full screen.
    if (id == ID_FULLSCREEN) EnableWindow(GetDlgItem(dialog.window, ID_DESKTOP), checked(ID_FULLSCREEN));
}

LRESULT CALLBACK dialog_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_COMMAND:
        command(LOWORD(wparam));
        return 0;
    case WM_CTLCOLORSTATIC:  // labels and check boxes: white on black
        SetTextColor(reinterpret_cast<HDC>(wparam), RGB(255, 255, 255));
        SetBkColor(reinterpret_cast<HDC>(wparam), RGB(0, 0, 0));
        // The returned brush paints the control's background; the colours set above cover only the
        // text and the cells behind it.
        return reinterpret_cast<LRESULT>(dialog.black);
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        // OK, Cancel and WM_CLOSE all lead here by destroying the window. The quit message then
        // ends the loop in run_launcher_dialog.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wparam, lparam);
    }
}

// Needs dialog.black, which the class takes as its background. The window stays hidden until
// run_launcher_dialog has added the controls.
void open_window(int width, int height)
{
    WNDCLASSA window_class = {};
    window_class.lpfnWndProc = dialog_proc;
    window_class.hInstance = GetModuleHandleA(nullptr);
    window_class.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    window_class.hbrBackground = dialog.black;
    window_class.lpszClassName = "KarvelLauncher";
    RegisterClassA(&window_class);
    // Centred on the primary screen: at 1024x768, a 208x126 window goes to 408,321.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    dialog.window = CreateWindowExA(WS_EX_CONTROLPARENT | WS_EX_APPWINDOW, "KarvelLauncher", "Karvel Launcher",
                                    WS_POPUP, x, y, width, height, nullptr, nullptr, GetModuleHandleA(nullptr),
                                    nullptr);
    // Has to exist before add_controls, as add() registers each hint with it; if this fails, the
    // controls simply come without hints.
    dialog.tooltips = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                      dialog.window, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// "MS Sans Serif" at 8 points, or smaller where the system's stand-in for
// it is wider (as Wine's is), so that the longest label fits its place.
HFONT label_font()
{
    const char* longest = "choose resolution:";
    // The width add_controls gives this label; change the two together.
    const int room = 86;
    HDC screen = GetDC(nullptr);
    HFONT font = nullptr;
    // Tries 11 pixels down to 8 and keeps the first size that fits. If none does, the font of 8 is
    // kept, so the label may then be cut off.
    for (int height = 11; height >= 8; --height) {
        if (font) DeleteObject(font);
        // A negative height asks for the height of the characters rather than of the whole text
        // cell.
        font = CreateFontA(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH, "MS Sans Serif");
        HGDIOBJ old = SelectObject(screen, font);
        SIZE size = {};
        GetTextExtentPoint32A(screen, longest, static_cast<int>(std::strlen(longest)), &size);
        // A font must not be deleted while selected, and the next round deletes this one.
        SelectObject(screen, old);
        if (size.cx <= room) break;
    }
    ReleaseDC(nullptr, screen);
    return font;
}

}  // namespace

// Prepares the brush and font first, then the window, then the controls, since each step uses the
// one before. The result is 0 however the dialog closes; the choices leave it only through on_ok.
int run_launcher_dialog(bool (*on_ok)(const LauncherOptions& options))
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    dialog.on_ok = on_ok;
    dialog.black = CreateSolidBrush(RGB(0, 0, 0));
    dialog.font = label_font();
    open_window(208, 126);
    add_controls();
    ShowWindow(dialog.window, SW_SHOWNORMAL);
    // With the focus on OK, Return accepts the preset choices at once.
    SetFocus(GetDlgItem(dialog.window, IDOK));
    MSG message;
    // GetMessageA gives 0 for the quit message and -1 for an error; both end the loop.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // Tab moves between the controls, Return presses OK, Escape Cancel.
        if (IsDialogMessageA(dialog.window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}

// Writes to stderr first, so the text is there even when no box appears. Any non-empty
// KARVEL_UNATTENDED skips the box, which would otherwise wait for an answer.
void launcher_error_box(const char* text)
{
    std::fprintf(stderr, "Error: %s\n", text);
    std::fflush(stderr);
    const char* unattended = std::getenv("KARVEL_UNATTENDED");
    if (unattended && *unattended) return;  // nobody to press OK
    // With the dialog as owner, it takes no input until the box is closed.
    MessageBoxW(dialog.window, wide_text(text).c_str(), L"Error", MB_OK | MB_ICONERROR);
}

// Unlike launcher_error_box, this prints the text unchanged, without a prefix or an added line
// end, and its box has no owner window.
void launcher_command_line_error(const char* text)
{
    std::fputs(text, stderr);
    std::fflush(stderr);
    const char* unattended = std::getenv("KARVEL_UNATTENDED");
    if (unattended && *unattended) return;
    MessageBoxW(nullptr, wide_text(text).c_str(), L"Karvel launcher", MB_OK | MB_ICONERROR);
}

// Names the same choices as add_controls, so a control added or removed there needs a change here.
const char* const launcher_usage_text =
    "usage: launcher.exe\n"
    "       launcher.exe --help\n\n"
    "Opens a small dialog that picks the demo's resolution, colour depth, start\n"
    "second, fullscreen (in exactly that mode, or with \"keep desktop\" at the\n"
    "desktop's own resolution with the picture scaled up) or a window, sound and\n"
    "statistics, then starts plx_karvel.exe (beside launcher.exe, in the working\n"
    "folder or on the PATH) with the matching options and closes. Data and Music\n"
    "belong beside plx_karvel.exe, as the Karvel zip has them.\n";
