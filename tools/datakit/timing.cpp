#include "datakit/timing.h"

#include <cstdio>

const float demo_section_times[] = {0.0f,   24.0f,  64.0f,  82.0f,  88.5f,  117.0f,
                                165.0f, 195.0f, 221.0f, 225.0f, 245.0f, 249.0f,
                                265.0f, 280.0f, 330.0f, 348.0f, 355.0f, 363.0f};
const int demo_section_time_count = sizeof demo_section_times / sizeof demo_section_times[0];

// The demo reads lines of at most 79 characters and counts every line that
// is not a comment, so the text has no empty lines and no final line feed.
std::string timing_text()
{
    std::string text = "// section start times in seconds; the last one ends the demo";
    for (int i = 0; i < demo_section_time_count; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "\n%g", static_cast<double>(demo_section_times[i]));
        text += line;
    }
    return text;
}

void make_timing(AssetSet* assets)
{
    std::string text = timing_text();
    assets->packed.push_back({"timing.dat", std::vector<unsigned char>(text.begin(), text.end())});
}
