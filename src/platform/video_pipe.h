// ffmpeg as a child process that takes a recorded run's frames on its
// standard input.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The full path of a program found on PATH, or "" when there is none.
std::string find_program(const char* name);

// A running ffmpeg that reads raw RGB frames on its standard input.
struct VideoPipe {
    int pid = -1;
    int input = -1;  // our end of its standard input
};

// Starts words[0] with the rest of the words as its arguments (no shell:
// every word goes as it is).
bool start_video_pipe(const std::vector<std::string>& words, VideoPipe* pipe, std::string* error);
bool write_video_frame(VideoPipe* pipe, const unsigned char* pixels, size_t size, std::string* error);
// Closes the input and waits; false when ffmpeg did not succeed.
bool finish_video_pipe(VideoPipe* pipe, std::string* error);
