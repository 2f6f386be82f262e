// The records of one 3D scene. A demo part allocates the arrays with the
// capacities its scene needs, the loaders fill them, the animation code and
// the demo parts move things, the renderer reads everything.
//
// Scene files are Z-up. Vertex positions and the camera chunk stay in the
// file's axes; light positions are stored as (x, z, -y), camera-key and
// path-key positions as (x, z, y).
#pragma once

#include <cstdint>

typedef uint8_t flag;

struct vec3 {
    float x, y, z;
};

struct Face;
struct PathKey;

struct Vertex {
    vec3 position;
    vec3 normal;       // sum of area-weighted face normals, not normalised
    float uv[2];       // face texture coordinates
    float uv2[2];      // overlay pass coordinates
    float light[3];    // lit colour, recomputed every frame for lit meshes
    float overlay_add; // added to each channel of the overlay pass
};

struct Face {
    int v[3];               // relative to the mesh's first_vertex
    flag flags;             // blend mode, wire frame, highlight kind
    flag lit;               // over-bright highlight from the vertex lighting
    int texture;            // material map, -1 for none
    flag overlay;           // second, additive pass with overlay_texture
    int overlay_texture;
    float alpha;
    float color[3];
    flag mirror;            // the material reflects 100 percent
    flag two_sided;         // no back-face removal
};

struct Mesh {
    char name[64];
    Face* faces;            // the mesh's first face in the scene's face array
    int first_vertex;
    int vertex_count;
    int face_count;
    float ambient;          // each lit channel starts at ambient - 1
    flag lit;
    int first_key;          // -1: no keys
    int key_count;          // -1: not key-animated
    vec3 pivot;             // centre of scaling and rotation
    int path_key_count;     // -1: no model path
    PathKey* path_keys;
};

struct Light {
    vec3 position;
    float intensity;        // negative: the glow darkens
    float range_full;       // full strength up to here
    float range_end;        // zero strength from here
    float flare_strength;   // 0: no flare; negative darkens
    float glow_size;        // half-size of the glow sprite; <= 0: none
    float color[3];
    flag lights_meshes;     // listed in light_list, lights meshes per vertex
    flag glare;             // two mirrored lens ghosts
    int flare_texture;      // index into the preloaded flare textures
    flag is_spot;
    vec3 spot_direction;
    float hotspot;          // degrees
    float falloff;          // degrees
};

enum {
    CAMERA_LOCK_POSITION = 0x01,
    CAMERA_LOCK_DIRECTION = 0x02,
    CAMERA_LOCK_FOV = 0x04,
    CAMERA_LOCK_ROLL = 0x08,
};

struct Camera {
    vec3 position;
    vec3 direction;         // target minus position, not normalised
    float fov;              // degrees
    float zmax;             // far distance; coordinates are divided by it
    float flash;            // end-of-frame overlay: > 0 brightens, < 0 darkens
    float roll;             // radians
    flag locks;             // CAMERA_LOCK_* bits keep fields from the keys
    float fade;             // opacity of faces, glows and backdrop
};

struct ObjectKey {
    float frame;
    vec3 position;
    vec3 axis;
    float angle;            // radians
    vec3 scale;
};

struct CameraKey {
    float frame;
    vec3 position;          // file x, z, y
    vec3 target;            // file x, z, y
    float fov;              // degrees
    float roll;             // radians
};

struct PathKey {
    float frame;
    vec3 position;          // file x, z, y
    float heading_target[2];// file x, y of the target
    int first_frame;        // model animation played from this key on
    int last_frame;
    float frame_rate;
    float scale;
};

struct Scene {
    Mesh* meshes;
    Light* lights;
    Vertex* vertices;
    CameraKey* camera_keys;
    ObjectKey* keys;
    Camera* camera;
    int* light_list;        // null, or [n, i1, ..., in]
    int vertex_count;
    int mesh_count;
    int light_count;
    int camera_key_count;
    flag face_flags;        // OR-ed into every face; 0x08 also means fog
    int background_texture; // full-screen backdrop, -1 for none
    float fog_color[4];
    float fog_density;
    float trail;            // 0: clear every frame; else brighten by trail - 1
    bool depth_always;      // everything drawn in order, whatever its depth
    float fps;              // key frames per second
    float shake;            // camera jitter amplitude
    char file_name[128];    // the file it was loaded from, for messages; "" for none
};

// Running counts of a loaded scene; parts that append records of their own
// take the next free indices from here.
struct SceneCounts {
    int mesh_count;
    int face_count;
    int vertex_count;
    int light_count;
    int camera_key_count;
    int key_count;
    int path_key_count;     // -1 when the caller gave no path-key array
};

void init_scene(Scene* scene);
void init_mesh(Mesh* mesh);
void init_vertex(Vertex* vertex);
void init_face(Face* face);
void init_light(Light* light);
void init_camera(Camera* camera);
void init_object_key(ObjectKey* key);
void init_camera_key(CameraKey* key);

// The first mesh whose name matches ignoring case. A missing name is fatal:
// the log lists every mesh name, and the message names the scene's file
// and the mesh.
int find_mesh(const Scene* scene, const char* name);
// Makes light_list [n, i1, ..., in] of the lights with lights_meshes set.
void build_light_list(Scene* scene);
// Frees light_list and sets it to null; safe when there is none.
void free_light_list(Scene* scene);
