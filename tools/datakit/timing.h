// "timing.dat": the start second of every section of the demo.
#pragma once

#include "datakit/build_command.h"

#include <string>

// The section starts in seconds, ascending; the last entry is the end.
extern const float demo_section_times[];
extern const int demo_section_time_count;

// The text of "timing.dat": one comment line, then one time per line.
std::string timing_text();
void make_timing(AssetSet* assets);
