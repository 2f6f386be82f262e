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
    bool orbit = false;     // the orbit camera even when the file has a camera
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
    "usage: karvel-view [--orbit] [--length SECONDS] [--zmax DISTANCE] [--size WxH]\n"                 \
    "                   [--shot TIME --out FILE.tga] SCENE.3ds\n"                                        \
    "       karvel-view --model NAME.mdl [--frames FIRST-LAST] [--rate FPS] [--size WxH]\n"          \
    "       karvel-view --model NAME.mdl --sheet FRAME,FRAME,... --out FILE.tga [--size CELLWxH]\n"    \
    "       karvel-view --help"

#define VIEWER_HELP                                                                                    \
    "Shows a 3DS scene (loose, or from Data in the working directory) the way the demo\n"            \
    "draws it, or one of the demo's models. A scene without lights is lit by a headlight;\n"         \
    "a scene without a camera, or with --orbit, is framed whole by an orbit camera\n"               \
    "(drag with the mouse to turn, the wheel zooms). Maps load from BMP, JPEG or PNG\n"             \
    "files beside the scene; one that cannot be read is drawn untextured.\n"                        \
    "  --orbit          the orbit camera even when the file has a camera\n"                          \
    "  --length S       seconds over which the file's key frames play (default 10)\n"                \
    "  --zmax D         the camera's far distance (default: from the scene's size)\n"                \
    "  --size WxH       window or picture size, multiples of 8 (default 640x480)\n"                  \
    "  --shot T --out F render the moment T into the TGA file F, without a window\n"                 \
    "                   (F must not exist yet: no picture file is ever replaced)\n"               \
    "  --model NAME.mdl one of messiah.mdl, father.mdl, wolfguy.mdl; --frames FIRST-LAST,\n"         \
    "                   --rate FPS, or --sheet F,F,... --out FILE.tga for a contact sheet\n"         \
    "Keys: Space pause, Left/Right one key frame, Home/End, Page Up/Down a tenth,\n"                 \
    "s statistics, Return screenshot, Escape quit.\n"

// Reads the words after the program's name. Words that do not fit are fatal,
// with the usage.
void read_viewer_options(int count, char** words, ViewerOptions* options);
// "FIRST-LAST" with 0 <= FIRST <= LAST; false for anything else.
bool read_frame_range(const char* word, int* first, int* last);
// "F,F,..." of 1 to SHEET_MAX_FRAMES frames of at least 0; false for
// anything else.
bool read_frame_list(const char* word, int* frames, int* count);
