// Scene files for tests: raw chunks put together by hand, and loading them.
// Header-only, so the sanitizer build of the tests can use it too.
#pragma once

#include "datakit/scene3ds/scene_storage.h"
#include "scene/chunk_ids.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

typedef std::vector<unsigned char> Bytes;

inline Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

inline Bytes u16(std::initializer_list<int> values)
{
    Bytes out;
    for (int v : values) out.insert(out.end(), {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)});
    return out;
}

inline Bytes u32(std::initializer_list<uint32_t> values)
{
    Bytes out;
    for (uint32_t v : values)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    return out;
}

inline Bytes f32(std::initializer_list<float> values)
{
    Bytes out;
    for (float v : values) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        out = cat({out, u32({bits})});
    }
    return out;
}

inline Bytes text(const std::string& s)
{
    Bytes out(s.begin(), s.end());
    out.push_back(0);
    return out;
}

// A chunk of the given parts, its length filled in.
inline Bytes chunk(uint16_t id, std::initializer_list<Bytes> parts)
{
    Bytes data = cat(parts);
    return cat({u16({id}), u32({static_cast<uint32_t>(data.size() + 6)}), data});
}

// Main and editor chunks around objects and materials, then keyframer data.
inline Bytes scene_file(std::initializer_list<Bytes> editor, const Bytes& keyframer = {})
{
    Bytes kf = keyframer.empty() ? Bytes{} : chunk(CHUNK_KEYFRAMER, {keyframer});
    return chunk(CHUNK_MAIN, {chunk(CHUNK_OBJECT_MESH, editor), kf});
}

// One triangle (0,0,0), (1,0,0), (0,1,0) without a local frame; extra
// chunks go into the mesh, face_extra into its face list.
inline Bytes triangle_object(const std::string& name, std::initializer_list<Bytes> extra = {},
                             std::initializer_list<Bytes> face_extra = {})
{
    Bytes vertices = chunk(CHUNK_VERTEX_LIST, {u16({3}), f32({0, 0, 0, 1, 0, 0, 0, 1, 0})});
    Bytes faces = chunk(CHUNK_FACE_LIST, {u16({1, 0, 1, 2, 7}), cat(face_extra)});
    return chunk(CHUNK_OBJECT_BLOCK, {text(name), chunk(CHUNK_TRI_MESH, {vertices, faces, cat(extra)})});
}

inline SceneCapacity roomy_capacity() { return {16, 4096, 4096, 16, 100, 4096, 1000}; }

// Loads path with maps by name only. Without path keys the loader gets a
// null path-key array.
inline std::unique_ptr<SceneStorage> load_scene_file(const std::string& path, float length = 20.0f,
                                                     SceneCapacity capacity = roomy_capacity(),
                                                     bool with_path_keys = false)
{
    auto storage = std::make_unique<SceneStorage>();
    load_into_storage(storage.get(), path.c_str(), length, capacity, with_path_keys);
    return storage;
}
