/*
 * Adds up the block sizes in file order, so that each block starts where the one before it ends.
 */
#include "datakit/mdl/mdl_file.h"

MdlLayout mdl_layout(int skin_width, int skin_height, int skin_count, int vertex_count, int triangle_count,
                     int frame_count)
{
    MdlLayout layout;
    // The cast comes before the product, so it is computed in size_t, not int; negative sizes
    // would wrap and must be refused beforehand.
    size_t skin_size = MDL_SKIN_TYPE_SIZE + static_cast<size_t>(skin_width) * skin_height;
    layout.skins_end = MDL_HEADER_SIZE + skin_size * skin_count;
    layout.triangles = layout.skins_end + static_cast<size_t>(vertex_count) * MDL_COORD_SIZE;
    layout.frames = layout.triangles + static_cast<size_t>(triangle_count) * MDL_TRIANGLE_SIZE;
    layout.frame_size = MDL_FRAME_HEADER_SIZE + static_cast<size_t>(vertex_count) * MDL_PACKED_VERTEX_SIZE;
    layout.file_size = layout.frames + layout.frame_size * frame_count;
    return layout;
}
