// A page starts no programs: there is no ffmpeg to find, and a capture
// writes its frames as pictures.
#include "platform/video_pipe.h"

std::string find_program(const char*) { return ""; }

bool start_video_pipe(const std::vector<std::string>&, VideoPipe*, std::string* error)
{
    *error = "a browser starts no programs";
    return false;
}

bool write_video_frame(VideoPipe*, const unsigned char*, size_t, std::string* error)
{
    *error = "a browser starts no programs";
    return false;
}

bool finish_video_pipe(VideoPipe*, std::string*) { return true; }
