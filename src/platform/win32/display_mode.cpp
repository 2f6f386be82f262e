/*
 * Switches the display to one of the modes Windows lists, and back again. A change converts the
 * listed modes to plain settings, lets choose_display_mode pick an index among them and applies
 * the full mode at that index. mode_changed links both directions: a successful change sets it,
 * and restoring does nothing without it.
 */
#include "platform/display_mode.h"

#include "platform/win32/mode_choice.h"
#include "platform/win32/win32_window.h"

#include <vector>

static bool mode_changed = false;

static DisplaySettings settings_of(const DEVMODEA& mode)
{
    return {static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight),
            static_cast<int>(mode.dmBitsPerPel), static_cast<int>(mode.dmDisplayFrequency)};
}

bool platform_desktop_mode(DisplaySettings* settings)
{
    DEVMODEA mode = {};
    // Windows needs the structure's size filled in before the call.
    mode.dmSize = sizeof mode;
    if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return false;
    *settings = settings_of(mode);
    return true;
}

static std::vector<DEVMODEA> display_modes()
{
    std::vector<DEVMODEA> modes;
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    for (DWORD i = 0; EnumDisplaySettingsA(nullptr, i, &mode); ++i) modes.push_back(mode);
    return modes;
}

DisplayChange platform_change_display_mode(const DisplaySettings* settings)
{
    std::vector<DEVMODEA> modes = display_modes();
    std::vector<DisplaySettings> offered;
    // Kept in the same order as modes, so that the chosen index fits both lists.
    for (const DEVMODEA& mode : modes) offered.push_back(settings_of(mode));
    const int index = choose_display_mode(offered.data(), static_cast<int>(offered.size()), *settings);
    if (index < 0) return DISPLAY_CHANGE_BADMODE;
    DEVMODEA& mode = modes[static_cast<size_t>(index)];
    // Tells Windows which members of the mode to apply.
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL | DM_DISPLAYFREQUENCY;
    const LONG result = ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN);
    if (result == DISP_CHANGE_BADMODE) return DISPLAY_CHANGE_BADMODE;
    if (result == DISP_CHANGE_RESTART) return DISPLAY_CHANGE_RESTART;
    if (result != DISP_CHANGE_SUCCESSFUL) return DISPLAY_CHANGE_FAILED;
    mode_changed = true;
    if (win32_window)
        SetWindowPos(win32_window, HWND_TOPMOST, 0, 0, settings->width, settings->height, SWP_SHOWWINDOW);
    return DISPLAY_CHANGE_SUCCESSFUL;
}

void platform_restore_display_mode()
{
    if (!mode_changed) return;
    mode_changed = false;
    // A null mode with no flags returns to the mode stored in the registry.
    ChangeDisplaySettingsA(nullptr, 0);
}

void platform_show_cursor(bool show)
{
    // ShowCursor counts: step until the count says what we want.
    if (show) {
        // The cursor shows from a count of 0 upwards: starting at -2, two calls reach 0 and end
        // the loop.
        while (ShowCursor(TRUE) < 0) {
        }
    } else {
        while (ShowCursor(FALSE) >= 0) {
        }
    }
}
