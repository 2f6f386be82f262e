// karvel-view's model mode: a model played in the window, or a contact
// sheet of some of its frames side by side.
#pragma once

struct ModelScene;

// Plays frames first .. last at rate frames per second until Escape or the
// window closes; the keys are the scene viewer's.
void play_model_window(ModelScene* model_scene, int first, int last, float rate);
// Renders each frame into the hidden window, labelled with its number, and
// writes them left to right into one TGA file.
void write_model_sheet(ModelScene* model_scene, const int* frames, int count, const char* out);
