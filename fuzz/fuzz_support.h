// What every fuzz target shares: a fatal error ends one input instead of
// the process, and the engine's tables are emptied after each input.
#pragma once

#include <cstddef>
#include <cstdint>

// Thrown by the fatal-error handler: the reader refused this input.
struct Refused {};

// Once per process: fatal errors throw Refused, textures are read but never
// handed to OpenGL, and the working directory is an empty folder (so names
// inside an input never find files beside it).
void start_fuzzing();
// After each input, however it ended: closes every data handle and frees
// the textures loaded since start_fuzzing.
void end_input();
// A broken invariant: prints the message and aborts, which the fuzzer
// reports as a crash with this input.
[[noreturn]] void invariant_broken(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Runs one reader call; true when it finished, false when it was refused.
template <typename Body>
bool accepted(Body body)
{
    try {
        body();
        return true;
    } catch (const Refused&) {
        return false;
    }
}
