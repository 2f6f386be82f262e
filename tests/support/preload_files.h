// A folder the whole demo can start in without building all its data: the
// textures, the font and the models that start-up preloads, as small plain
// files, the scenes and pictures of the parts that load any (made by the
// data kit's own makers, sized for the small models), and a "timing.dat" of
// the test's choosing.
#pragma once

#include <string>
#include <vector>

struct TempDir;

// The seven glow and ten flare BMPs (8 x 8, 24 bits), "font.raw", the
// three models and the parts' files.
void write_preload_files(const TempDir& dir);
// "messiah.mdl" (512 vertices), "father.mdl" and "wolfguy.mdl" (64 each),
// 256 frames each, and their 8 x 8 skins.
void write_preload_models(const TempDir& dir);
// The scene files and pictures the demo parts load at start-up.
void write_part_files(const TempDir& dir);
// The text of a "timing.dat" with one time per line.
std::string timing_lines(const std::vector<float>& times);
