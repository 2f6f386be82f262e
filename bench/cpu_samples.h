// Where the processor's time goes: a profiling timer interrupts the
// process every millisecond of CPU time (of any of its threads) and notes
// the instruction it was at and its callers; afterwards each note is put
// down to the program's own code, to OpenGL (its libraries, the Mesa
// driver and the code its software rasteriser generates at run time) or,
// when neither called it, to other libraries (C runtime, SDL, X). Library
// routines count for whoever called them.
#pragma once

#include <cstddef>

enum CodeOwner {
    CODE_OURS,
    CODE_OPENGL,
    CODE_OTHER_LIBRARIES,
    CODE_OWNER_COUNT,
};

struct SampleCounts {
    size_t counts[CODE_OWNER_COUNT];
    size_t total;
};

// tag: when given, every sample notes the value it points to (a section
// number, say), and count_cpu_samples can count one tag's samples alone.
void start_cpu_samples(const volatile int* tag = nullptr);
void stop_cpu_samples();
// Counts the samples taken so far by owner; only those noted with tag when
// it is not ANY_TAG.
enum { ANY_TAG = -1000 };
SampleCounts count_cpu_samples(int tag = ANY_TAG);
