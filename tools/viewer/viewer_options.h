// The command line of karvel-view.
#pragma once

struct ViewerOptions {
    const char* scene_file = nullptr;
    float length = 10.0f;   // seconds over which the file's key frames play
    float zmax = 0.0f;      // the camera's far distance; 0: from the scene's size
    int width = 640;        // window or picture size, multiples of 8
    int height = 480;
    bool shot = false;      // one picture into out, without showing a window
    float shot_time = 0.0f;
    const char* out = nullptr;
};

#define VIEWER_USAGE                                                                                   \
    "usage: karvel-view [--length SECONDS] [--zmax DISTANCE] [--size WxH] [--shot TIME --out FILE.tga] " \
    "SCENE.3ds"

// Reads the words after the program's name. Words that do not fit are fatal,
// with the usage.
void read_viewer_options(int count, char** words, ViewerOptions* options);
