// The 3DS scene reader from memory, twice: with arrays large enough for any
// file of the input's size and path keys (as the viewer loads), and with a
// demo part's small fixed arrays and no path keys, so that files asking for
// more than fits are refused before anything is written past an array.
#include "fuzz_support.h"
#include "scene_arrays.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    start_fuzzing();
    const SceneCapacity capacities[] = {capacity_for_size(size), small_capacity()};
    for (int run = 0; run < 2; ++run) {
        SceneArrays arrays;
        if (load_arrays(&arrays, data, size, capacities[run], run == 0)) check_loaded_scene(arrays, capacities[run]);
        end_input();
    }
    return 0;
}
