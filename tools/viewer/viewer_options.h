// The command line of karvel-view.
#pragma once

enum {
    SHEET_MAX_FRAMES = 16,
};

struct ViewerOptions {
    const char* scene_file = nullptr;
    float length = 10.0f;   // seconds over which the file's key frames play
    float zmax = 0.0f;      // the camera's far distance; 0: from the scene's size
    int width = 640;        // window or picture size, multiples of 8; with
    int height = 480;       // --sheet the size of one cell
    bool size_given = false;
    bool shot = false;      // one picture into out, without showing a window
    float shot_time = 0.0f;
    const char* out = nullptr;
    const char* model = nullptr;  // a model the demo preloads, instead of a scene
    int first_frame = -1;         // -1: the model's whole range
    int last_frame = -1;
    float rate = 10.0f;           // model frames per second
    int sheet_frames[SHEET_MAX_FRAMES] = {};
    int sheet_count = 0;          // frames of a contact sheet into out
};

// The cell size of a contact sheet when --size is not given.
enum {
    SHEET_CELL_WIDTH = 320,
    SHEET_CELL_HEIGHT = 360,
};

#define VIEWER_USAGE                                                                                   \
    "usage: karvel-view [--length SECONDS] [--zmax DISTANCE] [--size WxH] [--shot TIME --out FILE.tga] " \
    "SCENE.3ds\n"                                                                                      \
    "       karvel-view --model NAME.mdl [--frames FIRST-LAST] [--rate FPS] [--size WxH]\n"          \
    "       karvel-view --model NAME.mdl --sheet FRAME,FRAME,... --out FILE.tga [--size CELLWxH]"

// Reads the words after the program's name. Words that do not fit are fatal,
// with the usage.
void read_viewer_options(int count, char** words, ViewerOptions* options);
// "FIRST-LAST" with 0 <= FIRST <= LAST; false for anything else.
bool read_frame_range(const char* word, int* first, int* last);
// "F,F,..." of 1 to SHEET_MAX_FRAMES frames of at least 0; false for
// anything else.
bool read_frame_list(const char* word, int* frames, int* count);
