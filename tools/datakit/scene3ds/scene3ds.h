// Authoring 3DS scene files: a scene is plain records (materials, meshes,
// lights, cameras and their keyframer tracks) that write_3ds turns into a
// standard .3ds file.
//
// Coordinates are the file's: Z is up. Frames are key frame numbers from 0
// to last_frame; the demo plays them over the length its part gives.
//
//     Scene3ds scene;
//     scene.last_frame = 300;
//     scene.materials.push_back(material("Stone", 0.6f, 0.6f, 0.5f, "stone.bmp"));
//     Mesh3ds pillar = cylinder_mesh("Pillar", 1.0f, 8.0f, 16);
//     paint(&pillar, "Stone");
//     ObjectNode3ds& node = add_mesh(&scene, pillar, {0, 0, 4});
//     node.rotations.push_back(rotation_key(300, {0, 0, 1}, 3.14159f));
//     add_camera(&scene, "Camera01", {0, -40, 10}, {0, 0, 4}, 60.0f);
//     save_3ds("pillar.3ds", scene, &error);
#pragma once

#include "scene/scene.h"

#include <array>
#include <string>
#include <vector>

// Spline parameters of a key; those left at 0 are not written. The demo
// interpolates without them.
struct Spline3ds {
    float tension = 0;
    float continuity = 0;
    float bias = 0;
    float ease_to = 0;
    float ease_from = 0;
};

struct VectorKey {
    int frame = 0;
    vec3 value = {0, 0, 0};
    Spline3ds spline = {};
};

// The turn at that frame, in radians about axis by the right-hand rule,
// from no turn at all (the writer makes the file's key-to-key turns of it).
// Between keys about one axis the node turns by the difference of their
// angles, a full turn or more included; otherwise the short way.
struct RotationKey {
    int frame = 0;
    float angle = 0;
    vec3 axis = {0, 0, 1};
    Spline3ds spline = {};
};

struct FloatKey {
    int frame = 0;
    float value = 0;
    Spline3ds spline = {};
};

struct Material3ds {
    std::string name;
    float diffuse[3] = {1, 1, 1};
    int reflection = 0;       // percent; 100 makes the faces mirrors
    int opacity = 100;     // percent; the file stores 100 - opacity
    std::string map;       // texture file name, "" for none
    std::string bump_map;  // "" for none
};

// Corners counter-clockwise seen from the front.
struct Triangle {
    int a, b, c;
};

// Vertices are given in the mesh's own frame (around its pivot); add_mesh
// places them in the scene.
struct Mesh3ds {
    std::string name;
    std::vector<vec3> vertices;
    std::vector<std::array<float, 2>> uvs;    // empty, or one pair per vertex
    std::vector<Triangle> faces;
    std::vector<std::string> face_materials;  // empty, or one name per face ("" for none)
    float axes[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // local frame: x, y and z axis
    vec3 origin = {0, 0, 0};
};

struct Light3ds {
    std::string name;
    vec3 position = {0, 0, 0};
    float color[3] = {1, 1, 1};
    bool spot = false;
    vec3 target = {0, 0, 0};  // spot lights
    float hotspot = 45;       // degrees
    float falloff = 90;       // degrees
};

// The file keeps the field of view as a lens (CAMERA_LENS_FACTOR / fov).
struct Camera3ds {
    std::string name;
    vec3 position = {0, 0, 0};
    vec3 target = {0, 1, 0};
    float bank = 0;  // degrees, the roll
    float fov = 60;  // degrees
};

// A node of a mesh, or a dummy when named "$$$DUMMY". Its mesh is scaled
// and turned about the pivot (in the mesh's local frame), which the
// position keys then move to; each track is a curve of its own. Without any
// key the node holds its mesh where its vertices are. With a parent (the
// index of another node in Scene3ds::nodes) the node moves within it.
struct ObjectNode3ds {
    std::string name;
    vec3 pivot = {0, 0, 0};
    int parent = -1;
    std::vector<VectorKey> positions;
    std::vector<RotationKey> rotations;
    std::vector<VectorKey> scales;
};

// The tracks of one camera; rolls in degrees. The cameras of a file play
// one after another.
struct CameraNode3ds {
    std::string name;
    std::vector<VectorKey> positions;
    std::vector<VectorKey> targets;
    std::vector<FloatKey> fovs;
    std::vector<FloatKey> rolls;
};

struct Scene3ds {
    float ambient[3] = {0, 0, 0};
    std::vector<Material3ds> materials;
    std::vector<Mesh3ds> meshes;
    std::vector<Light3ds> lights;
    std::vector<Camera3ds> cameras;
    int last_frame = 100;
    std::vector<ObjectNode3ds> nodes;
    std::vector<CameraNode3ds> camera_nodes;
};

// False, with the first problem in error, for a scene the demo cannot load
// as written: counts past the file's 16-bit fields, faces naming missing
// vertices or materials, nodes naming no mesh, names too long to keep.
bool check_3ds(const Scene3ds& scene, std::string* error);
// The file's bytes, written as they are.
std::vector<unsigned char> write_3ds(const Scene3ds& scene);
// Checks the scene and writes it to path; false and error on failure.
bool save_3ds(const std::string& path, const Scene3ds& scene, std::string* error);

// Building scenes. Each add_ returns its node; the reference holds until the
// next node of its kind is added.
Material3ds material(const std::string& name, float r, float g, float b, const std::string& map = "");
// Moves the mesh's vertices to position, makes it the local frame's origin,
// and gives the mesh a node holding it there from frame 0 (position,
// rotation and scale keys), to which more keys can be added.
ObjectNode3ds& add_mesh(Scene3ds* scene, const Mesh3ds& mesh, vec3 position);
ObjectNode3ds& add_dummy(Scene3ds* scene);
Light3ds& add_light(Scene3ds* scene, const std::string& name, vec3 position, float r, float g, float b);
// A camera with its node keyed at frame 0.
CameraNode3ds& add_camera(Scene3ds* scene, const std::string& name, vec3 position, vec3 target, float fov);
// Keys without spline parameters.
VectorKey vector_key(int frame, vec3 value);
RotationKey rotation_key(int frame, vec3 axis, float angle);
FloatKey float_key(int frame, float value);
