// The scene karvel-view shows a model in: one container mesh posed with
// the demo's place_model_frame, two lights, a camera that frames the
// figure from the front right, and nothing else on a black background.
#pragma once

#include "scene/scene.h"

#include <vector>

struct ModelScene {
    const char* model_name;
    std::vector<Vertex> vertices;
    std::vector<Face> faces;
    Mesh mesh;
    Light lights[2];
    Camera camera;
    Scene scene;
};

// Fatal unless the file lies here or in the mounted archive.
void check_model_file(const char* file_name);
// The preloaded model of that name; fatal when the demo did not load it.
int find_viewer_model(const char* file_name);
// Fatal unless the model has frames first .. last.
void check_model_frames(int model, int first, int last);
// Sets the scene up around the model, posed in frame 0; the camera frames
// every frame of the model in a picture of width / height = aspect.
void build_model_scene(ModelScene* model_scene, int model, float aspect);
// Poses the model at time t of the frame range played at rate frames per
// second, with its normals; first == last shows that one frame.
void pose_model_scene(ModelScene* model_scene, float t, int first, int last, float rate);
