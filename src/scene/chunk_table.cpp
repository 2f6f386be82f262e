// The chunks the reader knows and the walk over them. A chunk without a
// reader is a container whose data is a run of sub-chunks; a chunk whose id
// is not listed is skipped whole.
#include "scene/chunk_ids.h"
#include "scene/loader_state.h"
#include "shell/log.h"

#include <algorithm>

// Turns a file's nested chunks into calls of reader functions. walk_chunks reads a header, looks
// its id up in the table, then either calls the reader with the chunk's end or walks a container's
// contents by recursion. Readers with sub-chunks call walk_chunks themselves, so both routes share
// the depth count in scene_loader. After each chunk the walk seeks to its end, however much was
// read.
struct ChunkType {
    uint16_t id;
    const char* name;
    void (*read)(long end);  // null: container
};

// Searched from the top, so the first row with an id wins. A known chunk whose data is not wanted
// needs skip_chunk: with null the walk would take its data for sub-chunk headers.
static const ChunkType chunk_types[] = {
    {CHUNK_RGB_FLOAT, "RGB float", read_rgb_float},
    {CHUNK_RGB_BYTE, "RGB byte", read_rgb_byte},
    {CHUNK_MAIN, "Main", nullptr},
    {CHUNK_OBJECT_MESH, "Object Mesh", nullptr},
    {CHUNK_BACKGROUND_COLOR, "Background color", nullptr},
    {CHUNK_AMBIENT_COLOR, "Ambient color", nullptr},
    {CHUNK_OBJECT_BLOCK, "Object Block", read_object_block},
    {CHUNK_TRI_MESH, "Tri-Mesh", read_tri_mesh},
    {CHUNK_VERTEX_LIST, "Vertex list", read_vertex_list},
    {CHUNK_FACE_LIST, "Face list", read_face_list},
    {CHUNK_FACE_MATERIAL, "Face material", read_face_material},
    {CHUNK_MAPPINGS_LIST, "Mappings list", read_mappings_list},
    {CHUNK_SMOOTHINGS, "Smoothings", skip_chunk},
    {CHUNK_MATRIX, "Matrix", read_matrix},
    {CHUNK_LIGHT, "Light", read_light},
    {CHUNK_SPOTLIGHT, "Spotlight", skip_chunk},
    {CHUNK_CAMERA, "Camera", read_camera},
    {CHUNK_HIERARCHY, "Hierarchy", nullptr},
    {CHUNK_VIEWPORT_INFO, "Viewport info", nullptr},
    {CHUNK_MATERIAL, "Material", read_material},
    {CHUNK_MATERIAL_NAME, "Material name", read_material_name},
    {CHUNK_MATERIAL_AMBIENT, "Ambient color", nullptr},
    {CHUNK_DIFFUSE_COLOR, "Diffuse color", read_diffuse_color},
    {CHUNK_SPECULAR_COLOR, "Specular color", nullptr},
    {CHUNK_REFLECTION, "Reflection", read_reflection},
    {CHUNK_OPACITY, "Opacity", read_opacity},
    {CHUNK_TEXTURE_MAP, "Texture map", nullptr},
    {CHUNK_BUMP_MAP, "Bump map", nullptr},
    {CHUNK_MAP_FILENAME, "Map filename", read_map_filename},
    {CHUNK_KEYFRAMER, "Keyframer data", nullptr},
    {CHUNK_AMBIENT_KEY, "Ambient key", read_ambient_node},
    {CHUNK_TRACK_INFO, "Track info", read_track_info},
    {CHUNK_FRAMES, "Frames", read_frames},
    {CHUNK_TRACK_OBJ_NAME, "Track Obj. Name", read_track_obj_name},
    {CHUNK_PIVOT_POINT, "Pivot point", read_pivot_point},
    {CHUNK_POSITION_KEYS, "Position keys", read_position_keys},
    {CHUNK_ROTATION_KEYS, "Rotation keys", read_rotation_keys},
    {CHUNK_SCALE_KEYS, "Scale keys", read_scale_keys},
    {CHUNK_OBJECT_NUMBER, "Object number", read_object_number},
    {CHUNK_CAMERA_TRACK, "Camera track", read_camera_track},
    {CHUNK_CAMERA_TARGET_TRACK, "Camera target track", read_camera_target_track},
    {CHUNK_POINTLIGHT_TRACK, "Pointlight track", read_light_node},
    {CHUNK_POINTLIGHT_TARGET_TRACK, "Pointlight target track", read_light_node},
    {CHUNK_SPOTLIGHT_TRACK, "Spotlight track", read_light_node},
    {CHUNK_FOV_TRACK, "FOV track", read_fov_track},
    {CHUNK_ROLL_TRACK, "Roll track", read_roll_track},
};
// Change this together with the table when adding or removing a row.
static_assert(sizeof chunk_types / sizeof chunk_types[0] == 46);

static const ChunkType* find_chunk_type(uint16_t id)
{
    for (const ChunkType& type : chunk_types)
        if (type.id == id) return &type;
    return nullptr;
}

void skip_chunk(long) {}

// A chunk running past its parent (or the file) ends at that boundary.
long read_chunk_header(uint16_t* id, long end)
{
    // Taken before the header is read, as the length counts the header too: start 100 and length
    // 50 give 150, or 120 if end is 120.
    long start = chunk_tell();
    uint32_t length;
    // Refusing short lengths keeps the walk moving: a length of 0 would put the chunk's end at its
    // own start, and the same header would be read again and again.
    if (!read_u16(id, end) || !read_u32(&length, end) || length < CHUNK_HEADER_SIZE) return -1;
    return std::min(start + static_cast<long>(length), end);
}

// A header that cannot be read or a length shorter than a header ends the
// level.
void walk_chunks(long end)
{
    if (++scene_loader.depth > MAX_CHUNK_DEPTH)
        fatal_errorf("%s is damaged: chunks nested more than %d deep", scene_loader.file_name, MAX_CHUNK_DEPTH);
    while (chunk_tell() < end) {
        uint16_t id;
        long chunk_end = read_chunk_header(&id, end);
        // Leaves only the loop, so that depth is still lowered below. The parent level's seek then
        // passes over whatever is left.
        if (chunk_end < 0) break;
        const ChunkType* type = find_chunk_type(id);
        if (type && type->read) type->read(chunk_end);
        if (type && !type->read) walk_chunks(chunk_end);
        // A reader may stop early on a failed read or leave data unread; this seek still puts the
        // position at the next header.
        chunk_seek(chunk_end);
    }
    --scene_loader.depth;
}
