// Where the parts of an MDL file lie, worked out from its header and
// checked against the file's size before anything is read.
#pragma once

#include "models/model.h"

#include <cstdint>
#include <vector>

typedef std::vector<unsigned char> ModelFileBytes;

struct ModelFileLayout {
    int64_t skin_width;     // 0 in the file is taken as 256
    int64_t skin_height;
    int64_t texcoords_at;   // the end of the skins
    int64_t triangles_at;
    int64_t frames_at;
    int64_t frame_size;     // header and packed vertices of one frame
};

// The whole file; fatal when it cannot be opened or read.
ModelFileBytes read_model_file(const char* name);
int32_t model_file_int(const ModelFileBytes& bytes, int64_t at);
float model_file_float(const ModelFileBytes& bytes, int64_t at);
ModelFileHeader decode_model_header(const ModelFileBytes& bytes);
// Fatal, naming the file, when the header's counts do not fit the file, or
// the file holds skin groups, group frames, other record types or triangles
// with vertices it does not have (then called damaged when the header's
// sizes do not come to the file's size).
ModelFileLayout check_model_file(const char* name, const ModelFileHeader& header, const ModelFileBytes& bytes);
