/*
 * Writes small model files into a fresh working directory, loads them by bare name and compares
 * the resulting table entries with values worked out by hand. The fixture gives each test an empty
 * table of three slots, and slots fill in the order of loading, so indices and counts can be
 * checked exactly. Expected failures run inside EXPECT_EXIT, in a child process, so a fatal load
 * there leaves the parent's table as it was. Models with triangles also need a skin, which is
 * loaded as a texture.
 */
#include "archive/archive.h"
#include "datakit/archive_writer.h"
#include "model_fixture.h"
#include "support/gl_context.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using ModelFile = EmptyModelTable;

void expect_vec(const vec3& got, float x, float y, float z, const char* what)
{
    EXPECT_FLOAT_EQ(got.x, x) << what;
    EXPECT_FLOAT_EQ(got.y, y) << what;
    EXPECT_FLOAT_EQ(got.z, z) << what;
}

// The file's second coordinate becomes x, its third (up) y and its first z,
// each times its scale; then x and z are centred per frame. The file's
// translate vector plays no part.
TEST_F(ModelFile, DecodesTheAxesAndCentresEveryFrameOnItsOwn)
{
    // Each axis has a different scale, so swapped axes or a scale applied to the wrong one change
    // the numbers.
    MdlFixture mdl;
    mdl.scale[0] = 2, mdl.scale[1] = 3, mdl.scale[2] = 4;
    mdl.texcoords.assign(3, {0, 0, 0});
    mdl.frames = {{{{1, 2, 3}, 9}, {{3, 4, 5}, 9}, {{5, 0, 7}, 9}}, {{{10, 10, 10}, 0}, {{10, 10, 10}, 0}, {{10, 10, 10}, 0}}};
    int m = load("axes.mdl", mdl);
    const vec3* f = models[m].frames;
    // Frame 0 before centring: (6, 12, 2), (12, 20, 6), (0, 28, 10); means x 6, z 6.
    expect_vec(f[0], 0, 12, -4, "frame 0 vertex 0");
    expect_vec(f[1], 6, 20, 0, "frame 0 vertex 1");
    expect_vec(f[2], -6, 28, 4, "frame 0 vertex 2");
    // Before centring, each vertex of frame 1 is (30, 40, 20). Centred on its own means it gives
    // (0, 40, 0); with frame 0's means of 6 it would give (24, 40, 14).
    for (int i = 3; i < 6; ++i) expect_vec(f[i], 0, 40, 0, "frame 1");
    EXPECT_EQ(models[m].header.num_frames, 2);
    EXPECT_FLOAT_EQ(models[m].header.translate[0], 100.0f);
}

TEST_F(ModelFile, TexcoordsAndTemplateFacesComeFromTheFile)
{
    REQUIRE_GL(640, 480);
    // With an 8 x 16 skin, u = 4 / 8 and v = 1 - 12 / 16, as v counts from the other edge. A skin
    // size of 0 in the header divides by 256 instead.
    struct Case {
        int width, height;
        float u, v;  // of the texture coordinate (4, 12)
    } const cases[] = {{8, 16, 0.5f, 0.25f}, {0, 0, 4.0f / 256, 1.0f - 12.0f / 256}};
    for (const Case& c : cases) {
        // Both cases load the same names, so models and textures start empty again; otherwise
        // texture index 0 and a count of 1 would not hold for the second case.
        create_model_table(3);
        free_textures();
        MdlFixture mdl = numbered_mdl(4, 1);
        mdl.skin_width = c.width, mdl.skin_height = c.height;
        // The leading 1 must not shift u: the expected value is plainly 4 over the width.
        mdl.texcoords[2] = {1, 4, 12};
        mdl.triangles = {{0, 1, 2}, {3, 2, 1}};
        int m = load("guy.mdl", mdl, "guy.bmp");
        const Model& model = models[m];
        EXPECT_FLOAT_EQ(model.vertices[2].uv[0], c.u) << c.width;
        EXPECT_FLOAT_EQ(model.vertices[2].uv[1], c.v) << c.width;
        EXPECT_FLOAT_EQ(model.vertices[1].uv[0], 1.0f / (c.width ? 8.0f : 256.0f));
        const Face& face = model.faces[1];
        EXPECT_EQ(face.v[0], 3);
        EXPECT_EQ(face.v[1], 2);
        EXPECT_EQ(face.v[2], 1);
        EXPECT_EQ(face.texture, 0);
        EXPECT_EQ(face.flags, 0);
        EXPECT_EQ(face.lit, 0);
        EXPECT_FLOAT_EQ(face.alpha, 1.0f);
        EXPECT_EQ(face.overlay_texture, -1);
        EXPECT_EQ(texture_count, 1) << "one skin for every triangle";
    }
}

// The skin is the file name with everything from its last dot replaced by
// ".bmp"; only that file is written, so any other rule fails to load.
TEST_F(ModelFile, TheSkinIsTheBmpOfTheSameName)
{
    REQUIRE_GL(640, 480);
    const char* const cases[][2] = {
        {"father.mdl", "father.bmp"},
        {"my.guy.v2.mdl", "my.guy.v2.bmp"},
        {"Plain", "plain.bmp"},
    };
    // The three loads fill the table exactly. "my.guy.v2.mdl" tells the last dot from the first,
    // and "Plain" has no dot, so the ending is appended; its skin on disk differs in letter case,
    // which must not stop the load.
    for (const auto& c : cases) {
        int m = load(c[0], numbered_mdl(3, 1), c[1]);
        EXPECT_EQ(models[m].faces[0].texture, find_texture(c[1], true)) << c[0];
    }
    EXPECT_EQ(texture_count, 3);
}

TEST_F(ModelFile, ModelsAreFoundByNameIgnoringCase)
{
    EXPECT_EQ(load("messiah.mdl", bare_mdl(2, 1)), 0);
    EXPECT_EQ(load("Father.mdl", bare_mdl(2, 1)), 1);
    EXPECT_EQ(model_count, 2);
    EXPECT_EQ(find_model("MESSIAH.MDL"), 0);
    EXPECT_EQ(find_model("father.MDL"), 1);
    // The ending is part of the name, so leaving it out finds nothing.
    EXPECT_EQ(find_model("messiah"), -1);
    EXPECT_EQ(find_model("wolfguy.mdl"), -1);
    EXPECT_STREQ(models[1].name, "Father.mdl");
}

// The whole file is read at once, also from between other archive entries.
TEST_F(ModelFile, LoadsFromTheArchive)
{
    std::string error;
    std::vector<unsigned char> file = encode_mdl_fixture(bare_mdl(3, 2));
    // The entry before the model is 40 bytes of 1, so reading from the archive's start instead of
    // the entry's offset fails. No loose packed.mdl exists, so only the archive can supply it.
    ASSERT_TRUE(write_archive(dir.file("Data"), {{"a.bin", std::vector<unsigned char>(40, 1)}, {"packed.mdl", file},
                                                 {"z.bin", file}},
                              &error))
        << error;
    data_mount("Data");
    int m = load_model("PACKED.mdl");
    // Unmounted before the checks, which shows that the loaded model no longer depends on the
    // archive.
    data_unmount();
    EXPECT_EQ(models[m].header.num_verts, 3);
    // Index 5 is vertex 2 of frame 1 (1 x 3 + 2); its stored third coordinate is 1 + 2 = 3.
    EXPECT_FLOAT_EQ(models[m].frames[5].y, 3.0f);
}

TEST_F(ModelFile, TableLimitsAreFatal)
{
    for (const char* name : {"a.mdl", "b.mdl", "c.mdl"}) load(name, bare_mdl(2, 1));
    EXPECT_EXIT(load("d.mdl", bare_mdl(2, 1)), ::testing::ExitedWithCode(1),
                "Error: Too many models: d\\.mdl would be number 4, at most 3 fit");
    // An empty table keeps the limit on models from ending the next load first. No file of the
    // long name exists either, so the length must be refused before the file is opened.
    create_model_table(3);
    std::string long_name(32, 'm');
    EXPECT_EXIT(load_model(long_name.c_str()), ::testing::ExitedWithCode(1),
                "Error: Model name m+ is longer than 31 characters");
}

// Files that do not fit are refused with a message naming them, before
// anything of theirs is used.
TEST_F(ModelFile, DamagedFilesAreFatal)
{
    typedef std::function<void(std::vector<unsigned char>*)> Damage;
    const std::vector<unsigned char> intact = encode_mdl_fixture(bare_mdl(3, 2));
    // A frame takes 28 bytes before its vertices and 4 for each of the 3 vertices, 40 in all. The
    // two frames are the last 80 of 268 bytes, so they start at 188, and frames_at + 40 is the
    // start of the second one.
    const size_t frames_at = intact.size() - 2 * (28 + 12);
    // Each message is a regular expression searched for in the error output, hence the escaped
    // dots. The huge counts test the size arithmetic: 0x7fffffff x 12 wraps to -12 in 32 bits,
    // which would seem to fit.
    struct Case {
        const char* what;
        Damage damage;
        const char* message;
    } const cases[] = {
        {"header cut", [](auto* f) { f->resize(50); }, "Model bad\\.mdl is damaged: 50 bytes are too few for its header"},
        {"not a model", [](auto* f) { (*f)[0] = 'X'; }, "bad\\.mdl is not a model file of version 6"},
        {"frames cut", [](auto* f) { f->pop_back(); }, "Model bad\\.mdl is damaged: its frames do not fit into its 267 bytes"},
        {"no frames", [](auto* f) { mdl_poke_int(f, MDL_AT_NUM_FRAMES, 0); },
         "Model bad\\.mdl has 3 vertices, 0 triangles and 0 frames"},
        {"negative skins", [](auto* f) { mdl_poke_int(f, MDL_AT_NUM_SKINS, -1); }, "Model bad\\.mdl has -1 skins"},
        {"huge skins", [](auto* f) { mdl_poke_int(f, MDL_AT_SKIN_WIDTH, 0x7fffffff); },
         "Model bad\\.mdl is damaged: its skins do not fit"},
        {"huge vertex count", [](auto* f) { mdl_poke_int(f, MDL_AT_NUM_VERTS, 0x7fffffff); },
         "Model bad\\.mdl is damaged: its texture coordinates do not fit"},
        {"group frame", [=](auto* f) { mdl_poke_int(f, frames_at + 40, 1); },
         "Model bad\\.mdl has a group frame; only single frames are supported"},
        {"skin group", [](auto* f) { mdl_poke_int(f, 84, 1); },
         "Model bad\\.mdl has a skin group; only single skins are supported"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one kind of damage is tested at a time.
        std::vector<unsigned char> file = intact;
        c.damage(&file);
        dir.write("bad.mdl", file);
        EXPECT_EXIT(load_model("bad.mdl"), ::testing::ExitedWithCode(1), c.message) << c.what;
    }
    EXPECT_EXIT(load_model("missing.mdl"), ::testing::ExitedWithCode(1), "Error: Cannot open model file missing\\.mdl");
}

TEST_F(ModelFile, TrianglesMustUseTheModelsVertices)
{
    MdlFixture mdl = numbered_mdl(3, 1);
    // The nearest bad index on either side of the valid range 0 to 2.
    for (int bad : {3, -1}) {
        // Triangle 0 is valid, so the message has to name the triangle that fails, not just the
        // first. No skin is written, so the indices must be checked before the skin is loaded.
        mdl.triangles = {{0, 1, 2}, {0, bad, 1}};
        dir.write("bad.mdl", encode_mdl_fixture(mdl));
        EXPECT_EXIT(load_model("bad.mdl"), ::testing::ExitedWithCode(1),
                    "Model bad\\.mdl is damaged: triangle 1 uses vertex " + std::to_string(bad) + " of 3");
    }
}

} // namespace
