// Animated characters: MDL models (version 6 vertex animation), loaded once
// at start-up into a process-wide table and shown by posing their frames
// into a mesh of a scene. Each model keeps a small playback state so that
// a switch to another frame range blends over one frame instead of jumping.
#pragma once

#include "scene/scene.h"

#include <cstddef>
#include <cstdint>

enum {
    MODEL_NAME_SIZE = 32,
    MODEL_HEADER_SIZE = 84,
    MODEL_FILE_IDENT = 0x4f504449, // "IDPO", little-endian
    MODEL_FILE_VERSION = 6,
};

// The file's 84-byte header, field by field.
struct ModelFileHeader {
    int32_t ident;
    int32_t version;
    float scale[3];
    float translate[3];
    float bounding_radius;
    float eye_position[3];
    int32_t num_skins;
    int32_t skin_width;
    int32_t skin_height;
    int32_t num_verts;
    int32_t num_tris;
    int32_t num_frames;
    int32_t sync_type;
    int32_t flags;
    float size;
};

struct Model {
    char name[MODEL_NAME_SIZE]; // the file name it was loaded under
    vec3* frames;               // num_frames x num_verts decoded positions
    ModelFileHeader header;
    Vertex* vertices;           // num_verts template vertices; only uv is set
    Face* faces;                // num_tris template faces
    int current_frame;          // shown most recently by a cycling playback
    int range_first;            // the frame range being played
    int range_last;
    float phase;                // playback position in frames from start_time
    float start_time;           // when the current blend began
    flag started;               // a blend into a new range is under way
};

extern Model* models;
extern int model_count;
extern int model_capacity;

// An empty table with room for capacity models (frees an earlier one).
void create_model_table(int capacity);
// Frees every model and the table; safe to call more than once.
void free_model_table();

// Reads an MDL file into the next slot and returns its index. The skin is
// the BMP of the same name with ".bmp" for its extension. Anything that
// does not fit (missing or damaged file, group frames, skin groups, a full
// table) is fatal, naming the file.
int load_model(const char* name);
// The same from an MDL file's bytes in memory, loaded under name (the skin
// is still looked up as a file or archive entry).
int load_model_bytes(const char* name, const void* bytes, size_t size);
// The first model whose name matches ignoring case, -1 when none.
int find_model(const char* name);

// Writes the named model's pose at time t (seconds) for the frame range
// first .. last, played at rate frames per second, into the mesh's vertex
// range of vertices, and sets the mesh's vertex and face counts to the
// model's. copy_template also copies the texture coordinates and the faces
// (the mesh's faces must have room for them). blend_in asks for one frame
// of blending from the frame shown last into a new range. Returns the frame
// position shown: the lower frame plus the blend fraction. An unknown name
// or a range outside the model's frames is fatal.
float place_model_frame(const char* name, Mesh* mesh, Vertex* vertices, float t, int first_frame, int last_frame,
                        float frame_rate, bool copy_template, bool blend_in);
// Moves the mesh along its path keys at time t, showing the model named like
// the mesh with the frame range of the key in force; fps turns key frames
// into seconds.
void animate_model_path(Mesh* mesh, Vertex* vertices, float t, float fps);
// Every model animation starts over: called at every section step.
void reset_model_animations();
// The same for one model.
void reset_model_animation(Model* model);
