// Where this platform looks for the demo's "Data" and "Music", and the
// words its users know for getting them and for the command line.
#pragma once

#include <string>
#include <vector>

struct DataPlace {
    std::string folder;  // "" for the working folder, else ending in a separator
    std::string name;    // the place as a message names it: "in /home/ann/karvel"
};

// The installed package's folder, or "" where there is none (Windows, the
// browser).
extern const char* const installed_data_folder;

// The places in the order they are tried.
std::vector<DataPlace> platform_data_places();

struct PlatformWording {
    // After "There is no Data ...": how the user gets Data and Music.
    const char* get_data;
    // After "The display does not offer this mode.": how to play anyway.
    const char* other_mode;
    // The usage's closing lines: where Data and Music are read from.
    const char* data_lines;
};

extern const PlatformWording platform_wording;
