// Key tracks: a header with the key count, then per key its frame, its
// spline flags with one float per set flag (not used), and its value; and
// the header of a keyframer node.
#include "scene/chunk_ids.h"
#include "scene/node_records.h"

#include <bit>

int read_track_header(long end)
{
    uint32_t count;
    if (!skip_bytes(TRACK_HEADER_SKIP, end) || !read_u32(&count, end)) return 0;
    return static_cast<int>(count & 0xFFFF);
}

bool read_track_key(TrackKey* key, int value_count, long end)
{
    uint32_t frame;
    uint16_t spline_flags;
    if (!read_u32(&frame, end) || !read_u16(&spline_flags, end)) return false;
    if (!skip_bytes(4L * std::popcount(spline_flags), end)) return false;
    key->frame = static_cast<float>(frame & 0xFFFF);
    return read_floats(key->value, value_count, end);
}

void read_node_header(long end)
{
    read_name(end);
    NodeRecord* node = current_node();
    uint16_t flags[2], parent;
    if (node && read_u16(&flags[0], end) && read_u16(&flags[1], end) && read_u16(&parent, end))
        node->parent = parent;
}
