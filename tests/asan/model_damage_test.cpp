// Damaged model files and odd playback requests under AddressSanitizer and
// UBSan: a damaged file is refused (a fatal error naming the file and what
// is wrong in it) before any of it is used; a file that loads lies inside
// its bytes; nothing ends in a crash or a sanitizer report (exit code 86).
#include "asan/refusal.h"
#include "models/model.h"
#include "support/damaged_messages.h"
#include "support/mdl_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

typedef std::vector<unsigned char> FileBytes;

// A 4 x 4 grey 24-bit BMP, for the skin.
FileBytes skin_bmp()
{
    FileBytes b = {'B', 'M'};
    mdl_put_int(&b, 54 + 48);
    mdl_put_int(&b, 0);
    mdl_put_int(&b, 54);
    for (int32_t v : {40, 4, 4}) mdl_put_int(&b, v);
    b.insert(b.end(), {1, 0, 24, 0});
    for (int i = 0; i < 6; ++i) mdl_put_int(&b, 0);
    b.insert(b.end(), 48, 128);
    return b;
}

// Two skins, four vertices, two triangles, three frames: every part of the
// file has more than one record.
MdlFixture sample_mdl()
{
    MdlFixture m = numbered_mdl(4, 3);
    m.skins = 2;
    m.skin_width = m.skin_height = 4;
    return m;
}

// A mesh over arrays exactly as large as the sample model needs.
struct SampleMesh {
    std::vector<Vertex> vertices = std::vector<Vertex>(4);
    std::vector<Face> faces = std::vector<Face>(2);
    Mesh mesh;

    SampleMesh()
    {
        init_mesh(&mesh);
        std::snprintf(mesh.name, sizeof mesh.name, "damaged.mdl");
        mesh.faces = faces.data();
    }
};

// What a load may end in: a crash or a sanitizer report is never one.
enum class Expect { loads, refused, either };

// Where a loaded model's header puts the end of its last frame.
int64_t layout_end(const ModelFileHeader& h)
{
    const int64_t skin = int64_t{h.skin_width ? h.skin_width : 256} * (h.skin_height ? h.skin_height : 256) + 4;
    return 84 + h.num_skins * skin + int64_t{h.num_verts} * 12 + int64_t{h.num_tris} * 16 +
           int64_t{h.num_frames} * (28 + 4 * int64_t{h.num_verts});
}

struct DamagedModel : ::testing::Test {
    TempDir dir;
    ChangeDir cd{dir.path};
    FileBytes intact = encode_mdl_fixture(sample_mdl());

    void SetUp() override
    {
        dir.write("damaged.bmp", skin_bmp());
        create_model_table(3);
    }
    void TearDown() override { free_model_table(); }

    // Each load starts from an empty model table, as in a fresh process. A
    // refusal names the file and the kind of thing, and says says; a loaded
    // model's records lie inside the file.
    void expect_load(const FileBytes& file, Expect expect, const std::string& what, const char* says = "")
    {
        SCOPED_TRACE(what);
        dir.write("damaged.mdl", file);
        free_model_table();
        create_model_table(3);
        if (load_outcome([] { load_model("damaged.mdl"); }) == LoadOutcome::refused) {
            const std::string& message = refusal_message();
            EXPECT_NE(expect, Expect::loads) << message;
            expect_names_the_file(message, "damaged.mdl");
            expect_names_a_kind(message);
            EXPECT_NE(message.find(says), std::string::npos) << message;
            return;
        }
        EXPECT_NE(expect, Expect::refused);
        ASSERT_EQ(model_count, 1);
        EXPECT_LE(layout_end(models[0].header), static_cast<int64_t>(file.size()));
    }
};

TEST_F(DamagedModel, TheIntactFileLoads)
{
    expect_load(intact, Expect::loads, "intact");
}

// Bytes after the last frame are not the model's: they are skipped.
TEST_F(DamagedModel, BytesAfterTheLastFrameAreSkipped)
{
    FileBytes file = intact;
    file.insert(file.end(), 16, 0xab);
    expect_load(file, Expect::loads, "16 bytes appended");
}

// The file ends exactly where its last frame does, so any cut is refused.
TEST_F(DamagedModel, CutAtEveryLength)
{
    for (size_t cut = 0; cut < intact.size(); ++cut)
        expect_load(FileBytes(intact.begin(), intact.begin() + static_cast<long>(cut)), Expect::refused,
                    "cut to " + std::to_string(cut), cut < 84 ? "too few for its header" : "do not fit into its");
}

// A count that still fits the file may load (the reader skips what lies
// after the last frame), but then every record lies inside the file; the
// rest is refused.
TEST_F(DamagedModel, CountsOfEveryKind)
{
    const int32_t values[] = {-1, 0, 1, 255, 0x10000, 0x40000000, INT_MAX, INT_MIN};
    for (size_t at = MDL_AT_NUM_SKINS; at <= MDL_AT_NUM_FRAMES; at += 4)
        for (int32_t value : values) {
            FileBytes file = intact;
            mdl_poke_int(&file, at, value);
            const bool larger = value > 3 || value < 0;
            expect_load(file, larger ? Expect::refused : Expect::either,
                        "field " + std::to_string(at) + " := " + std::to_string(value));
        }
}

TEST_F(DamagedModel, TriangleIndicesAndRecordTypes)
{
    const size_t triangles_at = intact.size() - 3 * (28 + 16) - 2 * 16;
    for (size_t at = triangles_at + 4; at < triangles_at + 32; at += 4)
        for (int32_t value : {-1, 4, INT_MAX}) {
            FileBytes file = intact;
            mdl_poke_int(&file, at, value);
            if (at == triangles_at + 16) continue;  // the second triangle's front flag
            expect_load(file, Expect::refused, "triangle field at " + std::to_string(at), "is damaged: triangle");
        }
    struct TypeAt {
        size_t at;
        const char* says;
    };
    const TypeAt types[] = {{84, "skin group"}, {84 + 20, "skin group"}, {intact.size() - 44, "group frame"},
                            {intact.size() - 88, "group frame"}};
    for (const TypeAt& type : types) {
        FileBytes file = intact;
        mdl_poke_int(&file, type.at, 1);
        expect_load(file, Expect::refused, "record type at " + std::to_string(type.at), type.says);
    }
}

// A header whose identity, version and counts are whole still loads (its
// scale and the fields the reader skips may be anything); any change to
// those is refused.
TEST_F(DamagedModel, ScrambledBytes)
{
    const auto read_fields_whole = [&](const FileBytes& file) {
        return std::equal(file.begin(), file.begin() + MDL_AT_SCALE, intact.begin()) &&
               std::equal(file.begin() + MDL_AT_NUM_SKINS, file.begin() + MDL_AT_NUM_FRAMES + 4,
                          intact.begin() + MDL_AT_NUM_SKINS);
    };
    uint32_t state = 4711;
    int refused = 0;
    for (int round = 0; round < 80; ++round) {
        FileBytes file = intact;
        for (int flips = 0; flips < 3; ++flips) {
            state = state * 1664525u + 1013904223u;
            file[(state >> 8) % 84] = static_cast<unsigned char>(state >> 24);
        }
        const bool whole = read_fields_whole(file);
        refused += !whole;
        expect_load(file, whole ? Expect::loads : Expect::refused, "round " + std::to_string(round));
    }
    EXPECT_GT(refused, 10);
    EXPECT_LT(refused, 70);
}

// Poses land in a vertex array exactly as large as the model needs, for
// ranges at and past the model's ends and for odd times and rates.
TEST_F(DamagedModel, OddPlaybackStaysInsideTheArrays)
{
    dir.write("damaged.mdl", intact);
    const float odd[] = {0.0f, -3.5f, 1e30f, -1e30f, INFINITY, NAN};
    const int ranges[][2] = {{0, 2}, {2, 0}, {2, 2}, {0, 3}, {-1, 1}, {3, 3}};
    EXPECT_EXIT(
        {
            load_model("damaged.mdl");
            SampleMesh s;
            for (float t : odd)
                for (float rate : odd)
                    for (const auto& r : ranges)
                        if (r[0] >= 0 && r[0] < 3 && r[1] >= 0 && r[1] < 3)
                            for (bool blend : {false, true})
                                place_model_frame("damaged.mdl", &s.mesh, s.vertices.data(), t, r[0], r[1], rate,
                                                  true, blend);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    for (const auto& r : ranges) {
        if (r[0] >= 0 && r[0] < 3 && r[1] >= 0 && r[1] < 3) continue;
        EXPECT_EXIT(
            {
                load_model("damaged.mdl");
                SampleMesh s;
                place_model_frame("damaged.mdl", &s.mesh, s.vertices.data(), 0.5f, r[0], r[1], 1.0f, false, true);
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(1), "cannot be played");
    }
}

// Paths without a time scale, with a single key, without a heading and at
// odd times.
TEST_F(DamagedModel, OddPathsStayInsideTheArrays)
{
    dir.write("damaged.mdl", intact);
    EXPECT_EXIT(
        {
            load_model("damaged.mdl");
            SampleMesh s;
            s.mesh.lit = 1;
            place_model_frame("damaged.mdl", &s.mesh, s.vertices.data(), 0, 0, 0, 1, true, false);
            PathKey keys[2] = {};
            keys[1].frame = 10;
            keys[1].last_frame = 2;
            s.mesh.path_keys = keys;
            for (int count : {0, 1, 2})
                for (float fps : {0.0f, 10.0f, -1.0f, NAN})
                    for (float t : {-1.0f, 0.0f, 0.5f, 1.0f, 1e30f, NAN}) {
                        s.mesh.path_key_count = count;
                        animate_model_path(&s.mesh, s.vertices.data(), t, fps);
                    }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
