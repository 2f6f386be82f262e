// Writes MDL version 6 files.
#pragma once

#include "datakit/mdl/mdl_file.h"

// How the frames' coordinates are packed: byte = (value - translate) / scale,
// the same for every frame; chosen so that the bytes 0 to 255 span the
// extent of all frames on each axis.
struct MdlPacking {
    Vec3 scale;
    Vec3 translate;
};

MdlPacking choose_packing(const std::vector<MdlFrame>& frames);
// The file's bytes. A model whose counts do not match its frames or whose
// skin size is not positive is a bug of the caller: it stops the program.
std::vector<unsigned char> encode_mdl(const MdlModel& model);
