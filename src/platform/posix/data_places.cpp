/*
 * Lists the folders where the program's data may lie, each as a prefix for file names with a
 * description to show people. The working directory comes first, then the folder compiled in
 * through KARVEL_INSTALLED_DATA, if there is one.
 */
#include "platform/data_places.h"

#include <filesystem>

#ifdef KARVEL_INSTALLED_DATA
const char* const installed_data_folder = KARVEL_INSTALLED_DATA;
#else
const char* const installed_data_folder = "";
#endif

std::vector<DataPlace> platform_data_places()
{
    std::error_code error;
    std::string folder = std::filesystem::current_path(error).string();
    // The directory may have been removed since the start; only the description changes then, and
    // the place stays in the list.
    if (error) folder = "the working directory";
    // The empty prefix leaves file names relative, so they resolve against the working directory.
    std::vector<DataPlace> places{{"", "in " + folder}};
    if (*installed_data_folder)
        places.push_back({std::string(installed_data_folder) + "/", std::string("in ") + installed_data_folder});
    return places;
}

const PlatformWording platform_wording = {
    "Make them with\n    karvel-data build DIR\nand start plx_karvel in DIR (scripts/play.sh does both).",
    "Add the word \"window\" to play in a window (scripts/play.sh does), or \"desktop\" to play full screen at "
    "the desktop's own resolution with the picture scaled up (scripts/play.sh fullscreen does), or choose a mode "
    "the display offers with res<W>x<H>x<BITS>.",
    "Data and Music are read from the working folder; when it has no Data, from\n"
    "the installed package's folder (/usr/share/games/karvel).\n",
};
