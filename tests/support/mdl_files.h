// MDL model files for tests, written field by field. Header-only, so the
// sanitizer build of the tests can use it too.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

// Where the header's fields lie, for tests that damage them.
enum {
    MDL_AT_IDENT = 0,
    MDL_AT_VERSION = 4,
    MDL_AT_SCALE = 8,
    MDL_AT_NUM_SKINS = 48,
    MDL_AT_SKIN_WIDTH = 52,
    MDL_AT_SKIN_HEIGHT = 56,
    MDL_AT_NUM_VERTS = 60,
    MDL_AT_NUM_TRIS = 64,
    MDL_AT_NUM_FRAMES = 68,
};

struct MdlPacked {
    unsigned char b[3]; // the file's three coordinates, up is the third
    unsigned char normal;
};

struct MdlTexcoord {
    int32_t onseam, s, t;
};

struct MdlFixture {
    float scale[3] = {1.0f, 1.0f, 1.0f};
    float translate[3] = {100.0f, 200.0f, 300.0f}; // not used by the reader
    int32_t skins = 1;
    int32_t skin_width = 8;
    int32_t skin_height = 8;
    int32_t skin_type = 0;   // of every skin; not 0 marks a skin group
    int32_t frame_type = 0;  // of every frame; not 0 marks a group frame
    std::vector<MdlTexcoord> texcoords;              // one per vertex
    std::vector<std::vector<int32_t>> triangles;     // three vertex indices each
    std::vector<std::vector<MdlPacked>> frames;      // num_verts each
};

inline void mdl_put_int(std::vector<unsigned char>* out, int32_t value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

inline void mdl_put_float(std::vector<unsigned char>* out, float value)
{
    int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    mdl_put_int(out, bits);
}

inline void mdl_poke_int(std::vector<unsigned char>* file, size_t at, int32_t value)
{
    std::vector<unsigned char> bytes;
    mdl_put_int(&bytes, value);
    std::memcpy(file->data() + at, bytes.data(), 4);
}

inline void mdl_put_header(std::vector<unsigned char>* out, const MdlFixture& m)
{
    out->insert(out->end(), {'I', 'D', 'P', 'O'});
    mdl_put_int(out, 6);
    for (float v : m.scale) mdl_put_float(out, v);
    for (float v : m.translate) mdl_put_float(out, v);
    mdl_put_float(out, 50.0f);                                   // bounding radius
    for (float v : {0.0f, 0.0f, 24.0f}) mdl_put_float(out, v);   // eye position
    mdl_put_int(out, m.skins);
    mdl_put_int(out, m.skin_width);
    mdl_put_int(out, m.skin_height);
    mdl_put_int(out, static_cast<int32_t>(m.texcoords.size()));
    mdl_put_int(out, static_cast<int32_t>(m.triangles.size()));
    mdl_put_int(out, static_cast<int32_t>(m.frames.size()));
    mdl_put_int(out, 0);                                         // sync type
    mdl_put_int(out, 0);                                         // flags
    mdl_put_float(out, 1.0f);                                    // size
}

// The whole file: header, skins of pixel value 7, texture coordinates,
// triangles (all front-facing), frames named "frameN".
inline std::vector<unsigned char> encode_mdl_fixture(const MdlFixture& m)
{
    std::vector<unsigned char> out;
    mdl_put_header(&out, m);
    const size_t pixels = static_cast<size_t>(m.skin_width ? m.skin_width : 256) *
                          static_cast<size_t>(m.skin_height ? m.skin_height : 256);
    for (int s = 0; s < m.skins; ++s) {
        mdl_put_int(&out, m.skin_type);
        out.insert(out.end(), pixels, 7);
    }
    for (const MdlTexcoord& c : m.texcoords)
        for (int32_t v : {c.onseam, c.s, c.t}) mdl_put_int(&out, v);
    for (const std::vector<int32_t>& t : m.triangles) {
        mdl_put_int(&out, 1);
        for (int32_t v : t) mdl_put_int(&out, v);
    }
    for (size_t f = 0; f < m.frames.size(); ++f) {
        mdl_put_int(&out, m.frame_type);
        out.insert(out.end(), {0, 0, 0, 0, 255, 255, 255, 0});   // bounding vertices
        char name[16] = {};
        std::snprintf(name, sizeof name, "frame%d", static_cast<int>(f % 100000));
        out.insert(out.end(), name, name + sizeof name);
        for (const MdlPacked& p : m.frames[f]) out.insert(out.end(), {p.b[0], p.b[1], p.b[2], p.normal});
    }
    return out;
}

// A model of `vertices` vertices and `frames` frames, with a fan of
// triangles over the vertices. Vertex i of frame f is stored as
// (f, i, f + i) modulo 256, so every frame and vertex can be told apart.
inline MdlFixture numbered_mdl(int vertices, int frames)
{
    MdlFixture m;
    for (int i = 0; i < vertices; ++i) m.texcoords.push_back({0, i % 8, (i / 8) % 8});
    for (int i = 1; i + 1 < vertices; ++i) m.triangles.push_back({0, i, i + 1});
    for (int f = 0; f < frames; ++f) {
        std::vector<MdlPacked> frame;
        for (int i = 0; i < vertices; ++i)
            frame.push_back({{static_cast<unsigned char>(f), static_cast<unsigned char>(i),
                              static_cast<unsigned char>(f + i)}, 0});
        m.frames.push_back(frame);
    }
    return m;
}
