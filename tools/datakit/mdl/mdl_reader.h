// Reads MDL version 6 files with single skins and single frames.
#pragma once

#include "datakit/mdl/mdl_file.h"

// False with the reason in error when the bytes are not such a file or end
// early.
bool decode_mdl(const std::vector<unsigned char>& bytes, MdlContents* contents, std::string* error);
// The decoded position of vertex v in frame f.
inline Vec3 frame_position(const MdlContents& contents, int frame, int vertex)
{
    return contents.positions[static_cast<size_t>(frame) * contents.vertex_count + vertex];
}
