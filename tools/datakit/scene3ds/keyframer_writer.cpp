// The keyframer section: frame range, object nodes (numbered from 0 in
// their order, so that a node's parent is its index), camera nodes (a camera
// node and its target node each) and light nodes.
#include "datakit/scene3ds/scene_writer.h"

#include "scene/chunk_ids.h"

enum {
    // All ones in the 16-bit parent field, a value that no node index below 65535 can take.
    NO_PARENT = 0xFFFF,
    TRACK_LOOPS = 0,
};

// Writes a word of flags and then only the values that are not zero. Bit i stands for values[i]:
// tension 0.5 and ease_to 1 give flags 1 + 8 = 9, followed by the two floats in that order.
static void put_spline(Bytes* out, const Spline3ds& spline)
{
    // The order here fixes both the flag bits and the order of the floats, so it is part of the
    // file format.
    const float values[5] = {spline.tension, spline.continuity, spline.bias, spline.ease_to, spline.ease_from};
    uint16_t flags = 0;
    for (int i = 0; i < 5; ++i)
        if (values[i] != 0.0f) flags = static_cast<uint16_t>(flags | 1 << i);
    put_u16(out, flags);
    for (float value : values)
        if (value != 0.0f) put_float(out, value);
}

// The key count stands ahead of the keys, so callers must pass exactly the number they go on to
// write.
static void put_track_header(Bytes* out, size_t key_count)
{
    put_u16(out, TRACK_LOOPS);
    put_u32(out, 0);
    put_u32(out, 0);
    put_u32(out, static_cast<uint32_t>(key_count));
}

static void put_key_start(Bytes* out, int frame, const Spline3ds& spline)
{
    put_u32(out, static_cast<uint32_t>(frame));
    put_spline(out, spline);
}

// Without keys this still writes a track, with a header and a count of 0.
static void put_vector_track(Bytes* out, uint16_t id, const std::vector<VectorKey>& keys)
{
    size_t chunk = begin_chunk(out, id);
    put_track_header(out, keys.size());
    for (const VectorKey& key : keys) {
        put_key_start(out, key.frame, key.spline);
        put_vec3(out, key.value);
    }
    end_chunk(out, chunk);
}

static void put_rotation_track(Bytes* out, const std::vector<RotationKey>& turns)
{
    size_t chunk = begin_chunk(out, CHUNK_ROTATION_KEYS);
    put_track_header(out, turns.size());
    // The keys come back sorted by frame, each holding the turn from the one before instead of the
    // whole rotation. There is one for each given key, so the count written above holds.
    for (const RotationKey& key : file_rotation_keys(turns)) {
        put_key_start(out, key.frame, key.spline);
        put_float(out, key.angle);
        put_vec3(out, key.axis);
    }
    end_chunk(out, chunk);
}

static void put_float_track(Bytes* out, uint16_t id, const std::vector<FloatKey>& keys)
{
    size_t chunk = begin_chunk(out, id);
    put_track_header(out, keys.size());
    for (const FloatKey& key : keys) {
        put_key_start(out, key.frame, key.spline);
        put_float(out, key.value);
    }
    end_chunk(out, chunk);
}

// Object number and node header, the common start of every node.
static void put_node_start(Bytes* out, int number, const std::string& name, int parent = NO_PARENT)
{
    size_t chunk = begin_chunk(out, CHUNK_OBJECT_NUMBER);
    put_u16(out, static_cast<uint16_t>(number));
    end_chunk(out, chunk);
    chunk = begin_chunk(out, CHUNK_TRACK_OBJ_NAME);
    put_string(out, name);
    put_u16(out, 0);
    put_u16(out, 0);
    // The int is cut to 16 bits, which is why callers must turn "no parent" into NO_PARENT
    // themselves.
    put_u16(out, static_cast<uint16_t>(parent));
    end_chunk(out, chunk);
}

static void put_object_node(Bytes* out, int number, const ObjectNode3ds& node)
{
    size_t chunk = begin_chunk(out, CHUNK_TRACK_INFO);
    // A negative parent means none. Otherwise it is an index into scene.nodes, which put_keyframer
    // makes equal to the node number.
    put_node_start(out, number, node.name, node.parent >= 0 ? node.parent : NO_PARENT);
    size_t pivot = begin_chunk(out, CHUNK_PIVOT_POINT);
    put_vec3(out, node.pivot);
    end_chunk(out, pivot);
    put_vector_track(out, CHUNK_POSITION_KEYS, node.positions);
    put_rotation_track(out, node.rotations);
    put_vector_track(out, CHUNK_SCALE_KEYS, node.scales);
    end_chunk(out, chunk);
}

// Uses two numbers, number for the camera and number + 1 for its target. Both nodes carry the same
// name, which ties them together.
static void put_camera_node(Bytes* out, int number, const CameraNode3ds& node)
{
    size_t chunk = begin_chunk(out, CHUNK_CAMERA_TRACK);
    put_node_start(out, number, node.name);
    put_vector_track(out, CHUNK_POSITION_KEYS, node.positions);
    put_float_track(out, CHUNK_FOV_TRACK, node.fovs);
    put_float_track(out, CHUNK_ROLL_TRACK, node.rolls);
    end_chunk(out, chunk);
    chunk = begin_chunk(out, CHUNK_CAMERA_TARGET_TRACK);
    put_node_start(out, number + 1, node.name);
    put_vector_track(out, CHUNK_POSITION_KEYS, node.targets);
    end_chunk(out, chunk);
}

// Every light gets a node holding it where the editor section puts it (a
// spotlight a second one for its target): other readers expect a node for
// each light; the demo's reader passes over them.
static void put_light_node(Bytes* out, int number, const Light3ds& light)
{
    size_t chunk = begin_chunk(out, light.spot ? CHUNK_SPOTLIGHT_TRACK : CHUNK_POINTLIGHT_TRACK);
    put_node_start(out, number, light.name);
    // A single key at frame 0 holds the light still.
    put_vector_track(out, CHUNK_POSITION_KEYS, {vector_key(0, light.position)});
    end_chunk(out, chunk);
    // Only a spotlight goes on to use number + 1, so put_keyframer must step by 2 for it and by 1
    // for other lights.
    if (!light.spot) return;
    chunk = begin_chunk(out, CHUNK_POINTLIGHT_TARGET_TRACK);
    put_node_start(out, number + 1, light.name);
    put_vector_track(out, CHUNK_POSITION_KEYS, {vector_key(0, light.target)});
    end_chunk(out, chunk);
}

static void put_header(Bytes* out, const Scene3ds& scene)
{
    size_t chunk = begin_chunk(out, CHUNK_KEYFRAMER_HEADER);
    put_u16(out, 5);
    put_string(out, "KARVEL");
    // The last frame is written here and again as the end of the range in the next chunk; both
    // come from the same field, so they agree.
    put_u32(out, static_cast<uint32_t>(scene.last_frame));
    end_chunk(out, chunk);
    chunk = begin_chunk(out, CHUNK_FRAMES);
    put_u32(out, 0);
    put_u32(out, static_cast<uint32_t>(scene.last_frame));
    end_chunk(out, chunk);
}

// Writes the whole section and hands out the node numbers. With three objects, one camera, a
// spotlight and a point light, the objects get 0 to 2, the camera 3 and 4, the spotlight 5 and 6,
// the point light 7.
void put_keyframer(Bytes* out, const Scene3ds& scene)
{
    size_t chunk = begin_chunk(out, CHUNK_KEYFRAMER);
    put_header(out, scene);
    int number = 0;
    // Objects have to come first and in their given order: parents are stored as indices into
    // scene.nodes, and a node numbered before them would shift every link.
    for (const ObjectNode3ds& node : scene.nodes) put_object_node(out, number++, node);
    for (const CameraNode3ds& node : scene.camera_nodes) {
        put_camera_node(out, number, node);
        number += 2;
    }
    for (const Light3ds& light : scene.lights) {
        put_light_node(out, number, light);
        number += light.spot ? 2 : 1;
    }
    end_chunk(out, chunk);
}
