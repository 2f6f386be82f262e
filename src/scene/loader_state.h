// The 3DS reader's working state and the helpers its chunk readers share.
// Everything here lives from one load_scene to the next.
#pragma once

#include "scene/scene_loader.h"

#include <cstddef>
#include <cstdint>

// How a mesh's file positions go into its own frame: p := to_local * (p - origin),
// to_local row-major.
struct LocalFrame {
    float axes[9];      // the file's rows: the frame's x, y and z axis
    float to_local[9];
    vec3 origin;
    bool present;       // false: no "Matrix" chunk, or a singular one
    bool held;          // a node without keys holds the mesh, less held_pivot
    vec3 held_pivot;
};

// Which value groups a working key slot has been given by a track.
enum KeyGroup : uint8_t {
    GROUP_POSITION = 0x01,
    GROUP_ROTATION = 0x02,
    GROUP_SCALE = 0x04,
    GROUP_TARGET = 0x02,
    GROUP_FOV = 0x04,
    GROUP_ROLL = 0x08,
};

struct ObjectSlot {
    ObjectKey key;
    uint8_t groups;
};

struct CameraSlot {
    CameraKey key;
    uint8_t groups;
    int camera_record;  // the node record of the camera whose keys these are
};

struct PathSlot {
    PathKey key;
    uint8_t groups;
};

enum {
    NODE_NONE = -1,
    NODE_DUMMY = -2,
    MAX_CHUNK_DEPTH = 32,
};

struct SceneLoader {
    const char* file_name;
    int handle;
    long file_size;
    int depth;

    Scene* scene;
    Mesh* meshes;
    Face* faces;
    Vertex* vertices;
    Light* lights;
    Camera* camera;
    CameraKey* camera_keys;
    ObjectKey* keys;
    PathKey* path_keys;
    SceneCapacity capacity;  // 0 for every array the caller did not give
    float length;

    float color[3];          // the current colour, written by every colour chunk
    int color_reads;         // counts colour chunks, so a light sees whether it got one
    char name[SCENE_NAME_BUFFER_SIZE];

    int vertex_count;
    int face_count;
    int mesh_count;
    int light_count;
    int mesh_first_face;     // of the mesh being read
    bool in_mesh;
    bool in_material;
    bool in_light;
    LocalFrame frames[MAX_SCENE_MESHES];

    int node_record;         // the keyframer node being read (node_records.h), -1 for none
    int key_count;           // object keys copied into the caller's array
    CameraSlot camera_slots[MAX_CAMERA_KEY_FRAMES];
    int camera_slot_count;
    int camera_start;        // first slot of the camera track being read
    int camera_record;       // the node record of that camera, -1 for none
    float time_offset;       // frames added to the keys of the current camera
    bool quake_cam;
    PathSlot path_slots[MAX_PATH_KEY_FRAMES];
    int path_slot_count;
};

extern SceneLoader scene_loader;

// Bounded reads: each fails, reading nothing, when the data would run past
// end (a chunk end, never beyond the file).
long chunk_tell();
void chunk_seek(long position);
bool read_bytes(void* out, size_t size, long end);
bool read_u16(uint16_t* value, long end);
bool read_u32(uint32_t* value, long end);
bool read_floats(float* values, int count, long end);
bool skip_bytes(long count, long end);
// A NUL-terminated string into scene_loader.name, cut to fit.
void read_name(long end);
// Copies src into a buffer of size bytes, cut to fit.
void copy_name(char* out, size_t size, const char* src);

// A camera's roll, given in degrees, in radians as the camera keeps it.
float roll_radians(float degrees);

void init_material(Material* material);
// Fatal, naming the file and the array, when used records fill capacity.
void check_room(int used, int capacity, const char* what);

// A chunk header: the chunk's end (clipped to end), or -1 when the header
// cannot be read or its length is shorter than a header.
long read_chunk_header(uint16_t* id, long end);
// The chunk walk: every chunk from the current position up to end.
void walk_chunks(long end);

// Tracks: the key count from the header (0 when unreadable), then keys.
struct TrackKey {
    float frame;
    float value[4];
};
int read_track_header(long end);
bool read_track_key(TrackKey* key, int value_count, long end);

// Chunk readers (end: the chunk's end).
void read_rgb_float(long end);
void read_rgb_byte(long end);
void read_object_block(long end);
void read_tri_mesh(long end);
void read_vertex_list(long end);
void read_face_list(long end);
void read_face_material(long end);
void read_mappings_list(long end);
void read_matrix(long end);
void read_light(long end);
void read_camera(long end);
void read_material(long end);
void read_material_name(long end);
void read_diffuse_color(long end);
void read_reflection(long end);
void read_opacity(long end);
void read_map_filename(long end);
void read_frames(long end);
void read_track_info(long end);
void read_light_node(long end);
void read_ambient_node(long end);
void read_object_number(long end);
void read_track_obj_name(long end);
void read_pivot_point(long end);
void read_position_keys(long end);
void read_rotation_keys(long end);
void read_scale_keys(long end);
void read_camera_track(long end);
void read_camera_target_track(long end);
void read_fov_track(long end);
void read_roll_track(long end);
void skip_chunk(long end);

// After the walk: the nodes' keys and the working key tables into the
// caller's arrays.
void place_object_keys();
void sort_camera_keys();
void sort_path_keys();
