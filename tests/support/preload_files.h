// A folder the whole demo can start in without the data kit: the textures,
// the font and the models that start-up preloads, as small plain files,
// and a "timing.dat" of the test's choosing. The twelve parts load nothing
// yet.
#pragma once

#include <string>
#include <vector>

struct TempDir;

// The seven glow and ten flare BMPs (8 x 8, 24 bits), "font.raw" and the
// three models.
void write_preload_files(const TempDir& dir);
// "messiah.mdl" (512 vertices), "father.mdl" and "wolfguy.mdl" (64 each),
// 256 frames each, and their 8 x 8 skins.
void write_preload_models(const TempDir& dir);
// The text of a "timing.dat" with one time per line.
std::string timing_lines(const std::vector<float>& times);
