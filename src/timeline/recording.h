// Recorded runs of the demo on the fixed time base: capture to a video or
// image files with the soundtrack, stills at chosen times, and the section
// benchmark's timed frames.
#pragma once

#include "timeline/timing.h"

// What the benchmark measured in one section.
struct SectionFigures {
    int frames;
    double seconds;        // wall time of those frames
    long long faces;       // faces drawn
    long long draws;       // primitives handed to OpenGL
    long long readbacks;   // depth read-backs of the glow probes
};

extern SectionFigures section_figures[SECTION_COUNT];
// The section the benchmark is playing, -1 outside it; a profiler may read it.
extern volatile int recording_section;

// Plays the run that record_plan describes, after the parts are loaded.
void run_recording();

// The first frame of a run of stills: the start of the section that holds
// the earliest time.
float stills_start(const float* times, int count);
// The frame (counted from the run's first) that shows demo time t.
long frame_for_time(float t, float from, float fps);
