// Recorded runs: the demo played on a fixed time base, headless, with every
// frame written to a video or image files (capture), with single frames at
// chosen times (stills), or with each section timed (bench).
#pragma once

#include <string>

enum RecordMode {
    RECORD_NONE,
    RECORD_CAPTURE,
    RECORD_STILLS,
    RECORD_BENCH,
};

enum {
    MAX_STILLS = 64,
    RECORD_PATH_SIZE = 1024,
};

struct RecordPlan {
    RecordMode mode = RECORD_NONE;
    float from = 0.0f;          // demo second of the first frame
    bool from_given = false;
    float length = -1.0f;       // seconds; < 0: to the end of the demo
    float fps = 30.0f;          // frames per demo second
    int width = 640;
    int height = 480;
    char output[RECORD_PATH_SIZE] = {};
    float stills[MAX_STILLS] = {};
    int still_count = 0;
    int bench_frames = 120;     // frames per section
    bool images_only = false;   // capture: image files and WAV even with ffmpeg
    bool seeks = false;         // stills: each reached by a seek from the one before
};

extern RecordPlan record_plan;

// True when the arguments ask for a recorded run or for help (they start
// with "--"); the old words ("window", "pos60", ...) do not.
bool wants_options(int count, const char* const* arguments);
// Reads the options into plan. Returns 0 when the run may start, 1 when
// help was printed (exit 0), 2 for a usage error (printed with the usage on
// standard error) or for an output that cannot be written (the reason
// alone on standard error). Checks everything that can be checked before a frame is
// drawn: rates, lengths, sizes, that the output does not exist yet and that
// its folder can be written.
int parse_record_options(int count, const char* const* arguments, RecordPlan* plan);
// The usage text of plx_karvel.
const char* plx_karvel_usage();
// A command line that cannot be played: the reason and the usage, told the
// platform's way; returns the exit status 2.
int command_line_error(const std::string& message);
// A capture without ffmpeg writes into this folder: the output name
// without ".mp4".
std::string capture_folder_name(const char* output);

// What a capture writes, by the ending of its name: ".mkv" every frame
// losslessly (FFV1 in Matroska, no sound), pieces of a capture that are
// joined and encoded later; ".wav" the soundtrack alone, no frame drawn;
// any other name an MP4 (H.264 and AAC).
enum CaptureKind { CAPTURE_MP4, CAPTURE_LOSSLESS, CAPTURE_SOUND };
CaptureKind capture_kind(const std::string& output);
