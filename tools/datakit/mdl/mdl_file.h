// Animated models in the MDL format, version 6 ("IDPO"): one 8-bit skin,
// texture coordinates per vertex, triangles, and single frames whose
// vertices are packed into one byte per coordinate (decoded as
// byte x scale + translate) plus the index of the nearest normal direction.
// Coordinates are the file's: x forward, y to the figure's left, z up.
#pragma once

#include "datakit/mdl/vector_math.h"

#include <string>
#include <vector>

enum {
    MDL_HEADER_SIZE = 84,
    MDL_SKIN_TYPE_SIZE = 4,        // the skin type word before each skin's pixels
    MDL_COORD_SIZE = 12,           // onseam, s, t
    MDL_TRIANGLE_SIZE = 16,        // facesfront, three vertex indices
    MDL_FRAME_HEADER_SIZE = 28,    // type, bounding corners, 16-character name
    MDL_PACKED_VERTEX_SIZE = 4,    // three coordinates and a normal index
    MDL_FRAME_NAME_SIZE = 16,
    MDL_VERSION = 6,
};

// A texture coordinate in skin pixels, t counted from the top row.
struct MdlCoord {
    int s, t;
};

// Vertex indices, clockwise seen from outside.
struct MdlTriangle {
    int v[3];
};

struct MdlFrame {
    std::string name;               // at most 15 characters
    std::vector<Vec3> positions;    // one per vertex
};

// What the writer takes.
struct MdlModel {
    int skin_width = 0;
    int skin_height = 0;
    std::vector<MdlCoord> coords;
    std::vector<MdlTriangle> triangles;
    std::vector<MdlFrame> frames;
    Vec3 eye = {0, 0, 0};
    // One palette index per skin pixel, top row first; empty: one flat index.
    std::vector<unsigned char> skin_pixels;
};

// One vertex as stored: packed coordinates and a normal index.
struct PackedVertex {
    unsigned char v[3];
    unsigned char normal;
};

// Everything a file holds, as read back.
struct MdlContents {
    Vec3 scale, translate;
    float radius;
    Vec3 eye;
    int skin_count, skin_width, skin_height;
    int vertex_count, triangle_count, frame_count;
    int sync_type, flags;
    float size;
    std::vector<MdlCoord> coords;
    std::vector<int> onseam;
    std::vector<int> faces_front;
    std::vector<MdlTriangle> triangles;
    std::vector<std::string> frame_names;
    std::vector<PackedVertex> bounds;          // minimum and maximum per frame
    std::vector<PackedVertex> packed;          // frame by frame
    std::vector<Vec3> positions;               // decoded, frame by frame
};

// Where each block of a file starts: what a reader computes from the header.
struct MdlLayout {
    size_t skins_end;       // the texture coordinates follow the skins
    size_t triangles;
    size_t frames;
    size_t frame_size;
    size_t file_size;
};

MdlLayout mdl_layout(int skin_width, int skin_height, int skin_count, int vertex_count, int triangle_count,
                     int frame_count);
