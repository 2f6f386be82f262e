/*
 * Scans the mode list once, returning at an exact refresh match and otherwise remembering the
 * fastest mode of the right size and depth.
 */
#include "platform/win32/mode_choice.h"

int choose_display_mode(const DisplaySettings* modes, int count, const DisplaySettings& wanted)
{
    int best = -1;
    for (int i = 0; i < count; ++i) {
        const DisplaySettings& mode = modes[i];
        if (mode.width != wanted.width || mode.height != wanted.height || mode.bits != wanted.bits) continue;
        if (mode.refresh == wanted.refresh) return i;
        if (best < 0 || mode.refresh > modes[best].refresh) best = i;
    }
    return best;
}
