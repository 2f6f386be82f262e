// What a demo part changes from frame to frame (its records and its own
// state), kept as it stood right after set-up, so that the part can start
// again from there whenever the section that introduces it starts.
#pragma once

#include <cstddef>

struct PartScene;

// The part being set up; what its set-up keeps belongs to it.
void begin_part_memory(int part);
// Memory the part changes while it plays.
void keep_part_memory(void* at, size_t bytes);
// The records of a part scene, every array at its capacity.
void keep_part_scene_memory(const PartScene* part);
// Copies what the part kept, as it stands now (at the end of set-up).
void end_part_memory();
// Puts the part's memory back as it was at the end of set-up.
void restore_part_memory(int part);

// A part scene's records and the part's own record that holds them.
template <typename Part> void keep_part(Part* part)
{
    keep_part_memory(part, sizeof *part);
    keep_part_scene_memory(part);
}
