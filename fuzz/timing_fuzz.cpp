// "timing.dat" from memory: refused, or at least 18 ascending finite times.
#include "fuzz_support.h"

#include "timeline/timing.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    start_fuzzing();
    if (accepted([&] { read_timing_bytes(data, size, "timing.dat"); })) {
        if (section_start_count < TIMING_ENTRIES) invariant_broken("%d times", section_start_count);
        // Order is checked only among the first TIMING_ENTRIES times, where equal neighbours pass:
        // 3, 3, 5 is accepted, 3, 2 is not. Later times need only be finite.
        for (int k = 0; k < section_start_count; ++k)
            if (!std::isfinite(section_start[k]) || (k > 0 && k < TIMING_ENTRIES && section_start[k] < section_start[k - 1]))
                invariant_broken("time %d is %g", k, static_cast<double>(section_start[k]));
    }
    // Runs after a refused input as well as an accepted one.
    free_timing();
    end_input();
    return 0;
}
