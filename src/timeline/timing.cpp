/*
 * Parses a text of section times into the global section_start table. Both readers open a handle
 * and share read_timing_handle, which collects the numbers in a vector, closes the handle and
 * checks the times before it replaces the table. section_start is null until a read succeeds and
 * again after free_timing.
 */
#include "timeline/timing.h"

#include "archive/archive.h"
#include "shell/log.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

float* section_start = nullptr;
int section_start_count = 0;

// A line counts when, cut at its first carriage return or line feed, it
// holds more than blanks and is no "//" comment.
static bool is_entry(char* line)
{
    line[std::strcspn(line, "\r\n")] = '\0';
    // Only a line that begins with the slashes is a comment; after leading blanks they count as an
    // entry and fail as a number.
    if (std::strncmp(line, "//", 2) == 0) return false;
    return line[std::strspn(line, " \t")] != '\0';
}

// A line longer than the buffer is read in one piece: the rest of it, up
// to its line feed, is passed over.
static bool read_line(char* line, int size, int handle)
{
    if (!data_gets(line, size, handle)) return false;
    if (std::strchr(line, '\n') || data_eof(handle)) return true;
    // Left unread, the rest would come back as a further entry and shift the line numbers.
    int byte;
    do byte = data_getc(handle);
    while (byte >= 0 && byte != '\n');
    return true;
}

static std::vector<float> read_entries(int handle, const char* name)
{
    std::vector<float> times;
    char line[80];
    for (int number = 1; !data_eof(handle); ++number) {
        if (!read_line(line, sizeof line, handle)) break;
        if (!is_entry(line)) continue;
        float seconds = 0.0f;
        // The number is taken from the line's start, so "12.5 intro" gives 12.5. sscanf also
        // accepts nan and inf, which isfinite turns away.
        if (std::sscanf(line, "%f", &seconds) != 1 || !std::isfinite(seconds))
            fatal_errorf("%s, line %d: \"%s\" is not a time in seconds", name, number, line);
        times.push_back(seconds);
    }
    return times;
}

static void check_times(const std::vector<float>& times, const char* name)
{
    if (times.size() < TIMING_ENTRIES)
        fatal_errorf("%s holds %zu section times, %d are needed (17 section starts and the end)", name,
                     times.size(), TIMING_ENTRIES);
    // Equal times pass and give a section of no length. Entries past the 18th are kept but not
    // compared.
    for (int k = 1; k < TIMING_ENTRIES; ++k)
        if (times[k] < times[k - 1])
            fatal_errorf("%s: time %d (%g s) comes before time %d (%g s); the times must ascend", name, k + 1,
                         static_cast<double>(times[k]), k, static_cast<double>(times[k - 1]));
}

static void read_timing_handle(int handle, const char* name)
{
    std::vector<float> times = read_entries(handle, name);
    data_close(handle);
    check_times(times, name);
    // Drops the table of an earlier read, which would otherwise leak.
    free_timing();
    section_start_count = static_cast<int>(times.size());
    section_start = new float[times.size()];
    for (size_t i = 0; i < times.size(); ++i) section_start[i] = times[i];
}

void read_timing(const char* name)
{
    int handle = data_open(name, "rb");
    if (handle < 0) fatal_errorf("%s not found", name);
    read_timing_handle(handle, name);
}

void read_timing_bytes(const void* bytes, size_t size, const char* name)
{
    read_timing_handle(data_open_bytes(bytes, size, name), name);
}

void free_timing()
{
    delete[] section_start;
    section_start = nullptr;
    section_start_count = 0;
}
