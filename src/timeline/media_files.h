// The files a recorded run writes: TGA pictures, WAV sound, and the words
// that have ffmpeg make an MP4 from piped frames (platform/video_pipe.h).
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

// ffmpeg's words for that: raw RGB frames on its standard input, bottom
// row first, with the WAV sound, into an H.264 and AAC MP4 it never
// replaces. The first word is the program.
std::vector<std::string> ffmpeg_arguments(const std::string& ffmpeg, const std::string& output,
                                          const std::string& sound, int width, int height, float fps);
