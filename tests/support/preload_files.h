// A folder the whole demo can start in without the data kit: the textures
// and the font that start-up preloads, as small plain files, and a
// "timing.dat" of the test's choosing. The twelve parts load nothing yet.
#pragma once

#include <string>
#include <vector>

struct TempDir;

// The seven glow and ten flare BMPs (8 x 8, 24 bits) and "font.raw".
void write_preload_files(const TempDir& dir);
// The text of a "timing.dat" with one time per line.
std::string timing_lines(const std::vector<float>& times);
