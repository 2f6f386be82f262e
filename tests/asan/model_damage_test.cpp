// Damaged model files and odd playback requests under AddressSanitizer and
// UBSan: a damaged file is refused (a fatal error) before any of it is used;
// nothing ends in a crash or a sanitizer report (exit code 86).
#include "asan/refusal.h"
#include "models/model.h"
#include "support/mdl_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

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

    // Each load starts from an empty model table, as in a fresh process.
    void expect_load(const FileBytes& file, Expect expect, const std::string& what)
    {
        SCOPED_TRACE(what);
        dir.write("damaged.mdl", file);
        free_model_table();
        create_model_table(3);
        LoadOutcome outcome = load_outcome([] { load_model("damaged.mdl"); });
        if (expect == Expect::loads) {
            EXPECT_EQ(outcome, LoadOutcome::loaded);
        } else if (expect == Expect::refused) {
            EXPECT_EQ(outcome, LoadOutcome::refused);
        }
    }
};

TEST_F(DamagedModel, TheIntactFileLoads)
{
    expect_load(intact, Expect::loads, "intact");
}

// The file ends exactly where its last frame does, so any cut is refused.
TEST_F(DamagedModel, CutAtEveryLength)
{
    for (size_t cut = 0; cut < intact.size(); ++cut)
        expect_load(FileBytes(intact.begin(), intact.begin() + static_cast<long>(cut)), Expect::refused,
                    "cut to " + std::to_string(cut));
}

TEST_F(DamagedModel, CountsOfEveryKind)
{
    const int32_t values[] = {-1, 0, 1, 255, 0x10000, 0x40000000, INT_MAX, INT_MIN};
    for (size_t at = MDL_AT_NUM_SKINS; at <= MDL_AT_NUM_FRAMES; at += 4)
        for (int32_t value : values) {
            FileBytes file = intact;
            mdl_poke_int(&file, at, value);
            expect_load(file, Expect::either, "field " + std::to_string(at) + " := " + std::to_string(value));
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
            expect_load(file, Expect::refused, "triangle field at " + std::to_string(at));
        }
    const size_t type_at[] = {84, 84 + 20, intact.size() - 44, intact.size() - 88};
    for (size_t at : type_at) {
        FileBytes file = intact;
        mdl_poke_int(&file, at, 1);
        expect_load(file, Expect::refused, "record type at " + std::to_string(at));
    }
}

TEST_F(DamagedModel, ScrambledBytes)
{
    uint32_t state = 4711;
    for (int round = 0; round < 80; ++round) {
        FileBytes file = intact;
        for (int flips = 0; flips < 3; ++flips) {
            state = state * 1664525u + 1013904223u;
            file[(state >> 8) % 84] = static_cast<unsigned char>(state >> 24);
        }
        expect_load(file, Expect::either, "round " + std::to_string(round));
    }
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
