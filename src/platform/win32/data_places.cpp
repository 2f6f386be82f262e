/*
 * Lists the folders to search for data, in order of preference, and holds the wording that tells
 * the user about them. The program's own folder comes first, then the working folder unless both
 * are the same.
 */
#include "platform/data_places.h"

#include "platform/win32/wide_text.h"

#include <algorithm>
#include <cctype>

// For comparing only. The unsigned char parameter keeps bytes above 127 from reaching tolower as
// negative numbers.
static std::string folded(std::string path)
{
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
    return path;
}

// Beside plx_karvel.exe first (started from a shortcut or a console
// elsewhere), then the working folder.
const char* const installed_data_folder = "";

std::vector<DataPlace> platform_data_places()
{
    const std::string own = program_folder(), working = working_folder();
    std::vector<DataPlace> places;
    if (!own.empty()) places.push_back({own + "\\", "beside plx_karvel.exe (in " + own + ")"});
    // C:\Karvel and c:\karvel count as one folder. With the program's folder unknown, the working
    // folder is added without comparing, so the list never comes out empty.
    if (own.empty() || folded(own) != folded(working)) places.push_back({"", "in the working folder " + working});
    return places;
}

const PlatformWording platform_wording = {
    "Data and Music come in the Karvel zip: unpack the whole zip into one folder and start launcher.exe or "
    "plx_karvel.exe from there.",
    "Untick \"fullscreen\" in the launcher to play in a window, or tick \"keep desktop\" to play full screen at "
    "the desktop's own resolution with the picture scaled up, or choose a resolution and colour depth the "
    "display offers.",
    "Data and Music are read from the folder of plx_karvel.exe; when it has no Data,\n"
    "from the working folder. Both come in the Karvel zip.\n",
};
