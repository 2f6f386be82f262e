// A demo part's records: allocated once at start-up with the capacities of
// its scene, zero-filled and set to their defaults, and kept until the
// process ends.
#pragma once

#include <cstddef>

// count records, each passed through init (when given).
template <typename T>
T* new_part_records(int count, void (*init)(T*))
{
    T* records = new T[static_cast<size_t>(count)]();
    if (init)
        for (int i = 0; i < count; ++i) init(&records[i]);
    return records;
}
