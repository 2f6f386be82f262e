#include "platform/data_places.h"

// The page writes "Data" and "Music" into the program's root folder before
// it starts, and says itself when the server lacks them.
const char* const installed_data_folder = "";

std::vector<DataPlace> platform_data_places() { return {{"", "on the server, beside index.html"}}; }

const PlatformWording platform_wording = {
    "Put Data and Music, as the data kit makes them, beside index.html on the server.",
    "Pick a smaller resolution on the start page.",
    "The page loads Data and Music from its own folder on the server.\n",
};
