// Bytes in memory read through a C stream, with a disk file's seek rules:
// any position from 0 on can be sought, reading past the end reads nothing.
#pragma once

#include <cstddef>
#include <cstdio>

// A read-only stream over bytes, which must outlive it; null when out of
// memory. fclose frees it.
FILE* open_memory_file(const void* bytes, size_t size);
