// The section start times of "timing.dat": one number per line, lines
// starting with "//" are comments. Entry k is the start of section k for
// k = 0 to 16; entry 17 is the end of the demo.
#pragma once

#include <cstddef>

enum {
    SECTION_COUNT = 17,
    TIMING_ENTRIES = SECTION_COUNT + 1,
};

extern float* section_start;
extern int section_start_count;

// Reads the times; a missing file, fewer than 18 times, a line that is not
// a number or times that go backwards are fatal.
void read_timing(const char* name);
// The same from the file's bytes in memory; name is for messages.
void read_timing_bytes(const void* bytes, size_t size, const char* name);
void free_timing();
