// What the user picked in the launcher dialog, as the dialog's controls
// hold it.
#pragma once

#include <string>

struct LauncherOptions {
    std::string resolution = "640x480";  // text of the resolution list, "<W>x<H>"
    std::string bits = "32";             // text of the colour-depth list
    std::string start_text = "   ";      // the start-second field: three characters, blanks as spaces
    bool fullscreen = true;
    bool desktop = false;                // full screen at the desktop's own resolution
    bool sound = true;
    bool statistics = false;
};
