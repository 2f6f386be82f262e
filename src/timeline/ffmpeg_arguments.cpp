/*
 * Builds ffmpeg's argument list: a shared input part for the piped frames, then a lossless or an
 * MP4 output part.
 */
#include "timeline/media_files.h"

#include "shell/record_plan.h"

std::vector<std::string> ffmpeg_arguments(const std::string& ffmpeg, const std::string& output,
                                          const std::string& sound, int width, int height, float fps)
{
    char size[32], rate[32];
    std::snprintf(size, sizeof size, "%dx%d", width, height);
    // Nine significant digits tell any two floats apart: 30 stays 30, 29.97f becomes 29.9699993.
    std::snprintf(rate, sizeof rate, "%.9g", static_cast<double>(fps));
    // -nostdin keeps ffmpeg from reading the piped frames as key commands.
    std::vector<std::string> words = {ffmpeg, "-hide_banner", "-loglevel", "error", "-nostdin", "-n",
                                      "-f", "rawvideo", "-pix_fmt", "rgb24", "-video_size", size,
                                      "-framerate", rate, "-i", "pipe:0"};
    // The lossless form has no sound input, so sound is ignored here.
    if (capture_kind(output) == CAPTURE_LOSSLESS) {
        words.insert(words.end(), {"-vf", "vflip", "-c:v", "ffv1", "-level", "3", output});
        return words;
    }
    words.insert(words.end(), {"-i", sound, "-vf", "vflip", "-c:v", "libx264", "-preset", "medium", "-crf", "16",
                               "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "192k", "-movflags", "+faststart",
                               output});
    return words;
}
