// The files a recorded run writes: TGA pictures, WAV sound, and an MP4
// made by the ffmpeg program from piped frames.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// pixels: RGB rows bottom-up, as OpenGL reads them. The file is created
// only when it does not exist yet. False with the reason in error.
bool write_tga_file(const std::string& path, const unsigned char* pixels, int width, int height,
                    std::string* error);
// 16-bit PCM; created only when it does not exist yet.
bool write_wav_file(const std::string& path, const int16_t* samples, size_t sample_count, int rate, int channels,
                    std::string* error);

// The full path of a program found on PATH, or "" when there is none.
std::string find_program(const char* name);

// A running ffmpeg that reads raw RGB frames on its standard input.
struct VideoPipe {
    int pid = -1;
    int input = -1;  // our end of its standard input
};

// ffmpeg's words for that: raw RGB frames on its standard input, bottom
// row first, with the WAV sound, into an H.264 and AAC MP4 it never
// replaces; for a name ending in ".mkv", into a lossless FFV1 video
// without sound. The first word is the program.
std::vector<std::string> ffmpeg_arguments(const std::string& ffmpeg, const std::string& output,
                                          const std::string& sound, int width, int height, float fps);
// Starts ffmpeg (no shell: every argument goes as it is) to encode
// width x height frames at fps with the WAV sound into output, which it
// never replaces.
bool start_video_pipe(const std::string& ffmpeg, const std::string& output, const std::string& sound, int width,
                      int height, float fps, VideoPipe* pipe, std::string* error);
bool write_video_frame(VideoPipe* pipe, const unsigned char* pixels, size_t size, std::string* error);
// Closes the input and waits; false when ffmpeg did not succeed.
bool finish_video_pipe(VideoPipe* pipe, std::string* error);
