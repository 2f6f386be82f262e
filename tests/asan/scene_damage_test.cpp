// Damaged scene files, loaded under AddressSanitizer and UBSan: each ends
// in a clear error (a fatal error naming the file and what is wrong in it)
// or a partial load inside the arrays, never in a crash or a sanitizer
// report (exit code 86).
#include "asan/refusal.h"
#include "datakit/scene3ds/scene3ds.h"
#include "datakit/scene3ds/shapes.h"
#include "support/damaged_messages.h"
#include "support/scene_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>


namespace {

// Every chunk id and reader of the loader, in a small scene.
Scene3ds every_chunk_scene()
{
    Scene3ds scene;
    scene.last_frame = 100;
    Material3ds stone = material("Stone", 0.5f, 0.5f, 0.5f, "stone.bmp");
    stone.bump_map = "bump.bmp";
    stone.opacity = 50;
    scene.materials.push_back(stone);
    Mesh3ds box = box_mesh("Box", {1, 1, 1});
    paint(&box, "Stone");
    ObjectNode3ds& node = add_mesh(&scene, box, {0, 0, 1});
    node.positions.push_back(vector_key(50, {1, 1, 1}));
    add_dummy(&scene).scales.push_back(vector_key(10, {2, 2, 2}));
    Light3ds& spot = add_light(&scene, "Spot", {0, 0, 5}, 1, 1, 0);
    spot.spot = true;
    add_camera(&scene, "First", {0, -5, 1}, {0, 0, 1}, 60).rolls.push_back(float_key(40, 10));
    add_camera(&scene, "Second", {5, 0, 1}, {0, 0, 1}, 40);
    add_camera(&scene, "QuakeCam", {0, 0, 0}, {1, 0, 0}, 60).positions.push_back(vector_key(30, {1, 0, 0}));
    return scene;
}

struct ChunkAt {
    size_t offset;
    uint16_t id;
    uint32_t length;
};

uint32_t u32_at(const Bytes& b, size_t at)
{
    return static_cast<uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16) | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint16_t u16_at(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

size_t name_end(const Bytes& b, size_t at)
{
    while (at < b.size() && b[at]) ++at;
    return at + 1;
}

// Where a chunk's sub-chunks start, or 0 for a chunk without any.
size_t sub_chunks_at(const Bytes& b, const ChunkAt& c)
{
    size_t data = c.offset + 6;
    switch (c.id) {
    case CHUNK_MAIN: case CHUNK_OBJECT_MESH: case CHUNK_MATERIAL: case CHUNK_MATERIAL_AMBIENT:
    case CHUNK_DIFFUSE_COLOR: case CHUNK_SPECULAR_COLOR: case CHUNK_REFLECTION: case CHUNK_OPACITY:
    case CHUNK_TEXTURE_MAP: case CHUNK_BUMP_MAP: case CHUNK_KEYFRAMER: case CHUNK_TRACK_INFO:
    case CHUNK_CAMERA_TRACK: case CHUNK_CAMERA_TARGET_TRACK: case CHUNK_TRI_MESH: case CHUNK_AMBIENT_COLOR:
        return data;
    case CHUNK_OBJECT_BLOCK: return name_end(b, data);
    case CHUNK_LIGHT: return data + 12;
    case CHUNK_FACE_LIST: return data + 2 + 8 * static_cast<size_t>(u16_at(b, data));
    default: return 0;
    }
}

void list_chunks(const Bytes& b, size_t from, size_t end, std::vector<ChunkAt>* out)
{
    while (from + 6 <= end) {
        ChunkAt c = {from, u16_at(b, from), u32_at(b, from + 2)};
        out->push_back(c);
        if (size_t sub = sub_chunks_at(b, c)) list_chunks(b, sub, from + c.length, out);
        from += c.length;
    }
}

// Where a count of following records stands in a chunk, or 0.
size_t count_at(const Bytes& b, const ChunkAt& c)
{
    size_t data = c.offset + 6;
    switch (c.id) {
    case CHUNK_VERTEX_LIST: case CHUNK_FACE_LIST: case CHUNK_MAPPINGS_LIST: return data;
    case CHUNK_FACE_MATERIAL: return name_end(b, data);
    case CHUNK_POSITION_KEYS: case CHUNK_ROTATION_KEYS: case CHUNK_SCALE_KEYS: case CHUNK_FOV_TRACK:
    case CHUNK_ROLL_TRACK: return data + 10;
    default: return 0;
    }
}

// Where the first index into other records stands in a chunk, or 0.
size_t index_at(const Bytes& b, const ChunkAt& c)
{
    if (c.id == CHUNK_FACE_LIST) return c.offset + 6 + 2;
    if (c.id == CHUNK_FACE_MATERIAL) return name_end(b, c.offset + 6) + 2;
    return 0;
}

void put_u32_at(Bytes* b, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) (*b)[at + static_cast<size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

// Arrays exactly as large as the intact file needs, so that a record
// written one past them lands in a sanitizer red zone.
SceneCapacity tight_capacity() { return {1, 12, 24, 1, 3, 6, 2}; }

// What a damaged file must end in: a crash or a sanitizer report is never
// one; a refusal names the file and the kind of thing that is wrong.
enum class Expect { loads, refused, either };

void expect_counts_inside(const SceneCounts& n, const SceneCapacity& room)
{
    EXPECT_LE(n.mesh_count, room.meshes);
    EXPECT_LE(n.face_count, room.faces);
    EXPECT_LE(n.vertex_count, room.vertices);
    EXPECT_LE(n.light_count, room.lights);
    EXPECT_LE(n.camera_key_count, room.camera_keys);
    EXPECT_LE(n.key_count, room.keys);
    EXPECT_LE(n.path_key_count, room.path_keys);
}

struct DamagedScene : ::testing::Test {
    TempDir dir;
    Bytes intact = write_3ds(every_chunk_scene());
    std::vector<ChunkAt> chunks;

    void SetUp() override { list_chunks(intact, 0, intact.size(), &chunks); }

    // The loaded counts, or null when the file was refused.
    std::unique_ptr<SceneStorage> expect_load(const Bytes& file, Expect expect, const std::string& what)
    {
        SCOPED_TRACE(what);
        dir.write("damaged.3ds", file);
        std::string path = dir.file("damaged.3ds");
        std::unique_ptr<SceneStorage> loaded;
        if (load_outcome([&] { loaded = load_scene_file(path, 20.0f, tight_capacity(), true); }) ==
            LoadOutcome::refused) {
            EXPECT_NE(expect, Expect::loads) << refusal_message();
            expect_names_the_file(refusal_message(), path);
            expect_names_a_kind(refusal_message());
            return nullptr;
        }
        EXPECT_NE(expect, Expect::refused);
        expect_counts_inside(loaded->counts, tight_capacity());
        return loaded;
    }
};

TEST_F(DamagedScene, TheIntactFileLoadsWhole)
{
    EXPECT_GT(chunks.size(), 60u);
    dir.write("intact.3ds", intact);
    auto s = load_scene_file(dir.file("intact.3ds"), 20.0f, tight_capacity(), true);
    const SceneCounts& n = s->counts;
    EXPECT_EQ(n.mesh_count, 1);
    EXPECT_EQ(n.face_count, 12);
    EXPECT_EQ(n.vertex_count, 24);
    EXPECT_EQ(n.light_count, 1);
    EXPECT_EQ(n.camera_key_count, 3);  // 0, 40 | 40: the second camera starts where the first ends
    EXPECT_EQ(n.key_count, 2 + 4);     // the box at 0 and 50; the dummy a key for each track key
    EXPECT_EQ(n.path_key_count, 2);
}

// A cut file keeps every chunk before the cut, and names refer back only:
// what is left loads.
TEST_F(DamagedScene, CutAtEveryChunkBoundary)
{
    for (const ChunkAt& c : chunks)
        for (size_t cut : {c.offset, c.offset + 3})
            expect_load(Bytes(intact.begin(), intact.begin() + static_cast<long>(cut)), Expect::loads,
                        "cut at " + std::to_string(cut));
}

// A wrong length can hide a mesh or a material from what names it, or
// bring in more keys than the arrays hold: a refusal then, else a load.
TEST_F(DamagedScene, WrongChunkLengths)
{
    for (const ChunkAt& c : chunks)
        for (uint32_t length : {0u, c.length - 1, 0xFFFFFFFFu}) {
            Bytes file = intact;
            put_u32_at(&file, c.offset + 2, length);
            expect_load(file, Expect::either, "chunk " + std::to_string(c.id) + " at " + std::to_string(c.offset) +
                                                  " of length " + std::to_string(length));
        }
}

TEST_F(DamagedScene, CountsAndIndicesLargerThanTheData)
{
    int fields = 0;
    struct Field {
        size_t at;
        int value;
    };
    for (const ChunkAt& c : chunks)
        // 12: one past the box's faces; 0xFFFF: far past anything.
        for (Field field : {Field{count_at(intact, c), 0xFFFF}, Field{index_at(intact, c), 12},
                            Field{index_at(intact, c), 0xFFFF}}) {
            if (!field.at) continue;
            Bytes file = intact;
            file[field.at] = static_cast<unsigned char>(field.value);
            file[field.at + 1] = static_cast<unsigned char>(field.value >> 8);
            // Short reads end the other lists; past the face list lie no faces.
            const Expect expect = c.id == CHUNK_FACE_LIST && field.value == 0xFFFF ? Expect::refused : Expect::loads;
            expect_load(file, expect, "chunk " + std::to_string(c.id) + " at " + std::to_string(c.offset) +
                                          ", field at " + std::to_string(field.at));
            ++fields;
        }
    EXPECT_GT(fields, 15);
}

TEST_F(DamagedScene, ScrambledBytes)
{
    uint32_t state = 12345;
    for (int round = 0; round < 60; ++round) {
        Bytes file = intact;
        for (int flips = 0; flips < 4; ++flips) {
            state = state * 1664525u + 1013904223u;
            file[(state >> 8) % file.size()] = static_cast<unsigned char>(state >> 24);
        }
        expect_load(file, Expect::either, "round " + std::to_string(round));
    }
}

}  // namespace
