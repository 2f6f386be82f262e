#include "datakit/archive_writer.h"
#include "datakit/bmp_writer.h"
#include "datakit/characters/character.h"
#include "datakit/characters/characters.h"
#include "datakit/mdl/mdl_reader.h"
#include "models/model.h"
#include "platform/message_box.h"
#include "support/demo_assets.h"
#include "support/gl_context.h"
#include "support/process.h"
#include "support/temp_dir.h"
#include "textures/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace {

struct Budget {
    const char* name;
    int least_vertices, most_vertices, most_triangles;
    float u_factor;  // what the demo multiplies u by after loading
};

// A little under what the parts' fixed arrays leave beside their scenes
// today: the mirror room 716 faces and the oil room 649 vertices for the
// messiah, the night 641 faces and 443 vertices for each of three fathers,
// the intro 856 faces for the wolfguy (the sofa room takes more).
const Budget budgets[] = {
    {"messiah", 511, 540, 700, 1.0f},
    {"father", 1, 420, 640, 0.8f},
    {"wolfguy", 1, 600, 820, 1.0f},
};

struct Made {
    std::vector<unsigned char> mdl_bytes, bmp_bytes;
    MdlContents model;
    RgbImage skin;
};

struct Characters : ::testing::Test {
    static AssetSet assets;
    static std::map<std::string, Made> made;

    static void SetUpTestSuite()
    {
        make_characters(&assets);
        for (const Budget& b : budgets) {
            Made& m = made[b.name];
            for (const PackedFile& file : assets.packed) {
                if (file.name == std::string(b.name) + ".mdl") m.mdl_bytes = file.bytes;
                if (file.name == std::string(b.name) + ".bmp") m.bmp_bytes = file.bytes;
            }
            std::string error;
            EXPECT_TRUE(decode_mdl(m.mdl_bytes, &m.model, &error)) << b.name << ": " << error;
            EXPECT_TRUE(decode_bmp(m.bmp_bytes, &m.skin, &error)) << b.name << ": " << error;
        }
    }
};
AssetSet Characters::assets;
std::map<std::string, Made> Characters::made;

// The engine's view of a texture coordinate.
struct Uv {
    float u, v;
};

Uv engine_uv(const MdlContents& model, int vertex, float u_factor)
{
    const MdlCoord& c = model.coords[vertex];
    return {static_cast<float>(c.s) / static_cast<float>(model.skin_width) * u_factor,
            1.0f - static_cast<float>(c.t) / static_cast<float>(model.skin_height)};
}

// The engine's frame: x from the file's second coordinate, y from the
// third, z from the first, centred across on the frame's mean.
std::vector<Vec3> engine_frame(const MdlContents& model, int frame)
{
    std::vector<Vec3> out;
    Vec3 mean = {0, 0, 0};
    for (int v = 0; v < model.vertex_count; ++v) {
        const PackedVertex& p = model.packed[static_cast<size_t>(frame) * model.vertex_count + v];
        out.push_back({p.v[1] * model.scale.y, p.v[2] * model.scale.z, p.v[0] * model.scale.x});
        mean = mean + out.back();
    }
    mean = mean * (1.0f / static_cast<float>(model.vertex_count));
    for (Vec3& p : out) p = {p.x - mean.x, p.y, p.z - mean.z};
    return out;
}

float largest_move(const std::vector<Vec3>& a, const std::vector<Vec3>& b)
{
    float most = 0.0f;
    for (size_t i = 0; i < a.size(); ++i) most = std::max(most, length(a[i] - b[i]));
    return most;
}

TEST_F(Characters, MakesThreeModelsAndTheirSkins)
{
    std::set<std::string> names;
    for (const PackedFile& file : assets.packed) names.insert(file.name);
    EXPECT_EQ(names, (std::set<std::string>{"messiah.mdl", "messiah.bmp", "father.mdl", "father.bmp", "wolfguy.mdl",
                                            "wolfguy.bmp"}));
}

TEST_F(Characters, StayWithinTheBudgetsOfTheDemoParts)
{
    for (const Budget& b : budgets) {
        const MdlContents& m = made[b.name].model;
        EXPECT_GE(m.vertex_count, b.least_vertices) << b.name;
        EXPECT_LE(m.vertex_count, b.most_vertices) << b.name;
        EXPECT_LE(m.triangle_count, b.most_triangles) << b.name;
        EXPECT_EQ(m.frame_count, FRAME_COUNT) << b.name;
        EXPECT_EQ(m.skin_count, 1) << b.name;
        EXPECT_EQ(m.flags, 0) << b.name;
        EXPECT_EQ(m.sync_type, 0) << b.name;
    }
}

TEST_F(Characters, FrameNamesFollowTheLayout)
{
    for (const Budget& b : budgets) {
        const MdlContents& m = made[b.name].model;
        std::set<std::string> unique(m.frame_names.begin(), m.frame_names.end());
        EXPECT_EQ(unique.size(), static_cast<size_t>(FRAME_COUNT)) << b.name;
        EXPECT_EQ(m.frame_names[0], "stand1");
        EXPECT_EQ(m.frame_names[45], "run6");
        EXPECT_EQ(m.frame_names[183], "deatha6");
        EXPECT_EQ(m.frame_names[204], "calm7");
    }
}

// The skin is a 24-bit power-of-two BMP of the model's skin size, without
// the colour key, and every texture coordinate lands on it where the demo
// looks (the father's u shrunk by 0.8).
TEST_F(Characters, SkinsMatchTheModelsAndCarryNoColourKey)
{
    for (const Budget& b : budgets) {
        const Made& m = made[b.name];
        EXPECT_EQ(m.skin.width, m.model.skin_width) << b.name;
        EXPECT_EQ(m.skin.height, m.model.skin_height) << b.name;
        EXPECT_EQ(m.bmp_bytes[28], 24) << b.name;
        for (int size : {m.skin.width, m.skin.height}) EXPECT_TRUE(size >= 64 && (size & (size - 1)) == 0) << b.name;
        for (size_t i = 0; i < m.skin.rgb.size(); i += 3)
            ASSERT_FALSE(m.skin.rgb[i] == 255 && m.skin.rgb[i + 1] == 0 && m.skin.rgb[i + 2] == 255) << b.name;
        for (int v = 0; v < m.model.vertex_count; ++v) {
            Uv uv = engine_uv(m.model, v, b.u_factor);
            EXPECT_TRUE(uv.u >= 0.0f && uv.u <= b.u_factor && uv.v >= 0.0f && uv.v <= 1.0f) << b.name << " vertex " << v;
            EXPECT_EQ(m.model.onseam[v], 0);
        }
    }
}

// Two texture triangles overlap when no edge direction separates them.
bool overlap(const Uv a[3], const Uv b[3])
{
    const Uv* shapes[2] = {a, b};
    for (const Uv* shape : shapes)
        for (int i = 0; i < 3; ++i) {
            Uv p = shape[i], q = shape[(i + 1) % 3];
            float nx = q.v - p.v, ny = p.u - q.u;
            float a_low = 1e9f, a_high = -1e9f, b_low = 1e9f, b_high = -1e9f;
            for (int k = 0; k < 3; ++k) {
                float pa = nx * a[k].u + ny * a[k].v, pb = nx * b[k].u + ny * b[k].v;
                a_low = std::min(a_low, pa), a_high = std::max(a_high, pa);
                b_low = std::min(b_low, pb), b_high = std::max(b_high, pb);
            }
            float gap = std::max(b_low - a_high, a_low - b_high);
            if (gap >= -1e-7f) return false;
        }
    return true;
}

// Each part has its own place on the skin: no two texture triangles cover
// the same pixels, and none is squashed to nothing.
TEST_F(Characters, TextureTrianglesNeitherOverlapNorCollapse)
{
    for (const Budget& b : budgets) {
        const MdlContents& m = made[b.name].model;
        std::vector<std::array<Uv, 3>> triangles;
        for (const MdlTriangle& t : m.triangles) {
            std::array<Uv, 3> uv;
            for (int i = 0; i < 3; ++i) uv[i] = engine_uv(m, t.v[i], 1.0f);
            float area = (uv[1].u - uv[0].u) * (uv[2].v - uv[0].v) - (uv[2].u - uv[0].u) * (uv[1].v - uv[0].v);
            EXPECT_GT(std::fabs(area) * static_cast<float>(m.skin_width * m.skin_height), 0.4f) << b.name;
            triangles.push_back(uv);
        }
        int overlapping = 0;
        for (size_t i = 0; i < triangles.size(); ++i)
            for (size_t j = i + 1; j < triangles.size(); ++j)
                if (overlap(triangles[i].data(), triangles[j].data())) ++overlapping;
        EXPECT_EQ(overlapping, 0) << b.name;
    }
}

// With the demo's rule for normals, (C - A) x (B - A), the faces point out
// of the body: the volume they enclose is positive, and about a body's.
TEST_F(Characters, FacesPointOutOfTheBody)
{
    for (const Budget& b : budgets) {
        const MdlContents& m = made[b.name].model;
        float volume = 0.0f;
        for (const MdlTriangle& t : m.triangles) {
            Vec3 a = frame_position(m, 0, t.v[0]), bb = frame_position(m, 0, t.v[1]), c = frame_position(m, 0, t.v[2]);
            volume += dot(a, cross(c - a, bb - a)) / 6.0f;
        }
        EXPECT_GT(volume, 1500.0f) << b.name;
        EXPECT_LT(volume, 12000.0f) << b.name;
    }
}

bool standing_frame(int frame)
{
    return frame < 40 || (frame >= 84 && frame < 135) || frame >= 198;
}

// The demo takes the file's third coordinate as its height without the
// translation: the feet stand on 0 and a standing figure is about 56 tall.
TEST_F(Characters, FiguresStandOnTheGroundAbout56UnitsTall)
{
    for (const Budget& b : budgets) {
        const MdlContents& m = made[b.name].model;
        EXPECT_EQ(m.translate.z, 0.0f) << b.name;
        for (int frame = 0; frame < FRAME_COUNT; ++frame) {
            std::vector<Vec3> p = engine_frame(m, frame);
            float low = 1e9f, high = -1e9f;
            for (const Vec3& v : p) low = std::min(low, v.y), high = std::max(high, v.y);
            bool airborne = (frame >= 66 && frame <= 71) || (frame >= 72 && frame <= 83 && b.name != std::string("messiah"));
            bool running = frame >= 40 && frame <= 45;  // both feet leave the ground for a moment
            if (!airborne) {
                EXPECT_NEAR(low, 0.0f, running ? 2.0f : 0.35f) << b.name << " frame " << frame;
            }
            if (standing_frame(frame)) {
                EXPECT_GT(high, 53.0f) << b.name << " frame " << frame;
                EXPECT_LT(high, 64.0f) << b.name << " frame " << frame;
            }
        }
    }
}

struct Loop {
    int first, last;
};

// A loop's last frame leads into its first as gently as any two frames
// inside it follow each other.
TEST_F(Characters, LoopsJoinWithoutAJump)
{
    const Loop loops[] = {{0, 39}, {40, 45}, {135, 153}, {154, 159}};
    for (const Budget& b : budgets) {
        const MdlContents& m = made[b.name].model;
        for (const Loop& loop : loops) {
            float step = 0.0f;
            for (int f = loop.first; f < loop.last; ++f)
                step = std::max(step, largest_move(engine_frame(m, f), engine_frame(m, f + 1)));
            float join = largest_move(engine_frame(m, loop.last), engine_frame(m, loop.first));
            EXPECT_LE(join, step * 1.25f + 0.5f) << b.name << " loop " << loop.first << "-" << loop.last;
            EXPECT_GT(step, 0.0f) << b.name << " loop " << loop.first << " does not move";
        }
    }
}

// Death: from standing, the figure falls backward and lies still in its
// last frame, its head behind its feet.
TEST_F(Characters, DeathFallsBackwardAndLiesStill)
{
    for (const Budget& b : budgets) {
        const MdlContents& m = made[b.name].model;
        std::vector<Vec3> standing = engine_frame(m, 178), lying = engine_frame(m, 183);
        int top = 0;
        for (int v = 0; v < m.vertex_count; ++v)
            if (standing[v].y > standing[top].y) top = v;
        float height = 0.0f;
        for (const Vec3& p : lying) height = std::max(height, p.y);
        EXPECT_LT(height, 18.0f) << b.name;
        EXPECT_LT(lying[top].z, -15.0f) << b.name << ": the head is not behind";
    }
}

// In the point frames the right arm reaches ahead: the most forward vertex
// lies well in front of the body and on its right (the file's -y).
TEST_F(Characters, PointingArmReachesAheadOnTheRight)
{
    for (const Budget& b : budgets) {
        const MdlContents& m = made[b.name].model;
        std::vector<Vec3> p = engine_frame(m, 128);
        const Vec3* front = &p[0];
        for (const Vec3& v : p)
            if (v.z > front->z) front = &v;
        EXPECT_GT(front->z, 15.0f) << b.name;
        EXPECT_LT(front->x, -3.0f) << b.name;  // the file's -y is the engine's -x
    }
}

// One demo part finds the messiah's head by a rectangle of the skin: all
// the head and nothing else lies in it.
TEST_F(Characters, MessiahHeadIsExactlyTheVerticesInItsSkinRectangle)
{
    const MdlContents& m = made["messiah"].model;
    std::vector<Vec3> p = engine_frame(m, 0);
    float top = 0.0f;
    for (const Vec3& v : p) top = std::max(top, v.y);
    int inside = 0;
    for (int v = 0; v < m.vertex_count; ++v) {
        Uv uv = engine_uv(m, v, 1.0f);
        bool in_rectangle = uv.u > 0.56640625f && uv.u < 0.64453125f && uv.v > 0.5234375f && uv.v < 0.63671875f;
        inside += in_rectangle;
        if (p[v].y > 0.86f * top) {
            EXPECT_TRUE(in_rectangle) << "vertex " << v << " near the top is not in the head";
        }
        if (in_rectangle) {
            EXPECT_GT(p[v].y, 0.78f * top) << "vertex " << v << " in the head lies below the neck";
        }
    }
    EXPECT_GE(inside, 40);
}

float distance_to_segment(Vec3 p, Vec3 a, Vec3 b)
{
    Vec3 ab = b - a;
    float t = std::clamp(dot(p - a, ab) / dot(ab, ab), 0.0f, 1.0f);
    return length(p - (a + ab * t));
}

// The demo's embers rise from the messiah's vertex 510: the tip of the right
// hand, the point of the right arm and hand farthest along the arm while it
// rises to point.
TEST_F(Characters, MessiahVertex510IsTheRightFingertip)
{
    Character messiah = make_messiah();
    const MdlContents& m = made["messiah"].model;
    for (int frame = 123; frame <= 134; ++frame) {
        PosedSkeleton bones = pose_skeleton(messiah.skeleton, stance_pose(stance_at(messiah.style, frame)));
        Vec3 shoulder = bones.bone[R_UPPER_ARM].joint, elbow = bones.bone[R_FOREARM].joint, wrist = bones.bone[R_HAND].joint;
        Vec3 tip = wrist + (wrist - elbow) * 0.65f, arm = tip - shoulder;
        // The figure stands on the ground in the file; the bones are posed about the hips.
        Vec3 lift = frame_position(m, frame, 510) - tip;
        int farthest = -1;
        for (int v = 0; v < m.vertex_count; ++v) {
            Vec3 p = frame_position(m, frame, v) - lift;
            if (distance_to_segment(p, shoulder, tip) > 3.0f) continue;
            if (farthest < 0 || dot(p, arm) > dot(frame_position(m, frame, farthest) - lift, arm)) farthest = v;
        }
        EXPECT_EQ(farthest, 510) << "frame " << frame;
    }
    EXPECT_LT(frame_position(m, 0, 510).y, -5.0f);  // on the right
}

// At frame 78 the reaching hand touches what stands about 19 units ahead of
// the figure's middle, and no frame of the reach goes farther.
TEST_F(Characters, MessiahReachTouchesAheadAtFrame78)
{
    const MdlContents& m = made["messiah"].model;
    float reach[84] = {};
    for (int frame = 72; frame <= 83; ++frame) reach[frame] = engine_frame(m, frame)[510].z;
    EXPECT_NEAR(reach[78], 18.7f, 1.2f);
    for (int frame = 72; frame <= 83; ++frame) EXPECT_LE(reach[frame], reach[78] + 0.01f) << "frame " << frame;
    EXPECT_LT(reach[76], reach[78] - 1.0f);
}

// The demo's own loader reads each model as written: the counts, every
// frame where the file puts it, the texture coordinates and the skin.
TEST_F(Characters, TheDemoLoadsThemAsWritten)
{
    REQUIRE_GL(64, 64);
    TempDir dir;
    ChangeDir cd(dir.path);
    for (const PackedFile& file : assets.packed) dir.write(file.name, file.bytes);
    platform_console_boxes(true);
    free_textures();
    create_model_table(3);
    for (const Budget& b : budgets) {
        const MdlContents& m = made[b.name].model;
        const Model& loaded = models[load_model((std::string(b.name) + ".mdl").c_str())];
        EXPECT_EQ(loaded.header.num_verts, m.vertex_count) << b.name;
        EXPECT_EQ(loaded.header.num_tris, m.triangle_count) << b.name;
        EXPECT_EQ(loaded.header.num_frames, FRAME_COUNT) << b.name;
        for (int frame : {0, 78, 183, 204}) {
            std::vector<Vec3> wanted = engine_frame(m, frame);
            float off = 0.0f;
            for (int v = 0; v < m.vertex_count; ++v) {
                const vec3& got = loaded.frames[static_cast<size_t>(frame) * m.vertex_count + v];
                off = std::max(off, length(Vec3{got.x, got.y, got.z} - wanted[v]));
            }
            EXPECT_LT(off, 1e-3f) << b.name << " frame " << frame;
        }
        for (int v = 0; v < m.vertex_count; ++v) {
            Uv uv = engine_uv(m, v, 1.0f);
            EXPECT_NEAR(loaded.vertices[v].uv[0], uv.u, 1e-6f) << b.name;
            EXPECT_NEAR(loaded.vertices[v].uv[1], uv.v, 1e-6f) << b.name;
        }
        const Texture& skin = textures[loaded.faces[0].texture];
        EXPECT_EQ(skin.width, m.skin_width) << b.name;
        EXPECT_EQ(skin.height, m.skin_height) << b.name;
    }
    free_model_table();
}

TEST_F(Characters, TwoBuildsGiveIdenticalBytes)
{
    AssetSet again;
    make_characters(&again);
    ASSERT_EQ(again.packed.size(), assets.packed.size());
    for (size_t i = 0; i < assets.packed.size(); ++i) {
        EXPECT_EQ(again.packed[i].name, assets.packed[i].name);
        EXPECT_TRUE(again.packed[i].bytes == assets.packed[i].bytes) << assets.packed[i].name;
    }
}

// karvel-data inspect describes a model and the extent of each range.
TEST_F(Characters, InspectDescribesAModel)
{
    TempDir dir;
    dir.write("messiah.mdl", made["messiah"].mdl_bytes);
    ProcessResult result = run_process(KARVEL_DATA_BIN, {"inspect", dir.file("messiah.mdl")});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const MdlContents& m = made["messiah"].model;
    std::ostringstream counts;
    counts << m.vertex_count << " vertices, " << m.triangle_count << " triangles, 205 frames, skin 512 x 512";
    EXPECT_NE(result.out.find(counts.str()), std::string::npos) << result.out;
    for (const char* range : {"stand       0- 39", "run        40- 45", "deatha    178-183", "calm      198-204"})
        EXPECT_NE(result.out.find(range), std::string::npos) << range << " missing in\n" << result.out;
}

// karvel-data pose draws frames of a model file with its skin beside it.
TEST_F(Characters, PoseDrawsRowsOfViews)
{
    TempDir dir;
    dir.write("wolfguy.mdl", made["wolfguy"].mdl_bytes);
    dir.write("wolfguy.bmp", made["wolfguy"].bmp_bytes);
    ProcessResult result = run_process(KARVEL_DATA_BIN, {"pose", dir.file("wolfguy.mdl"), "0,183", dir.file("out.bmp")});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    std::string text = dir.read("out.bmp");
    RgbImage picture;
    std::string error;
    ASSERT_TRUE(decode_bmp(std::vector<unsigned char>(text.begin(), text.end()), &picture, &error)) << error;
    EXPECT_EQ(picture.width, 720);
    EXPECT_EQ(picture.height, 480);
}

// The build packs the models and skins into Data.
TEST(CharacterBuild, BuildPacksModelsAndSkinsIntoData)
{
    TempDir dir;
    std::string error;
    ASSERT_TRUE(link_demo_assets(dir.path, &error)) << error;
    std::vector<PackedFile> files;
    ASSERT_TRUE(read_archive(dir.file("Data"), &files, &error)) << error;
    std::set<std::string> names;
    for (const PackedFile& file : files) names.insert(file.name);
    for (const char* name : {"messiah.mdl", "messiah.bmp", "father.mdl", "father.bmp", "wolfguy.mdl", "wolfguy.bmp"})
        EXPECT_TRUE(names.count(name)) << name;
}

std::string line_value(const std::string& text, const std::string& label)
{
    size_t at = text.find(label);
    if (at == std::string::npos) return "";
    size_t end = text.find('\n', at);
    std::string value = text.substr(at + label.size(), end - at - label.size());
    value.erase(0, value.find_first_not_of(' '));
    return value;
}

// An independent reader (assimp) opens each file and finds its triangles
// and its first frame where ours does. It shows corners per triangle and
// no animation, so frames are counted by our reader above.
TEST_F(Characters, IndependentReaderOpensTheModels)
{
    ProcessResult found = run_process("/bin/sh", {"-c", "command -v assimp"});
    if (found.exit_code != 0) GTEST_SKIP() << "assimp is not installed (Debian package assimp-utils)";
    std::string assimp = found.out.substr(0, found.out.find('\n'));
    TempDir dir;
    for (const Budget& b : budgets) {
        const MdlContents& m = made[b.name].model;
        std::string file = std::string(b.name) + ".mdl";
        dir.write(file, made[b.name].mdl_bytes);
        ProcessResult result = run_process(assimp, {"info", dir.file(file), "-r"});
        ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
        EXPECT_EQ(line_value(result.out, "Faces:"), std::to_string(m.triangle_count)) << b.name;
        EXPECT_EQ(line_value(result.out, "Vertices:"), std::to_string(3 * m.triangle_count)) << b.name;
        Vec3 low = frame_position(m, 0, 0), high = low;
        for (int v = 0; v < m.vertex_count; ++v) {
            Vec3 p = frame_position(m, 0, v);
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
        // Its axes: x, then the file's z (up), then the file's -y.
        float seen[6];
        ASSERT_EQ(std::sscanf(line_value(result.out, "Minimum point").c_str(), "(%f %f %f)", &seen[0], &seen[1], &seen[2]), 3);
        ASSERT_EQ(std::sscanf(line_value(result.out, "Maximum point").c_str(), "(%f %f %f)", &seen[3], &seen[4], &seen[5]), 3);
        const float wanted[6] = {low.x, low.z, -high.y, high.x, high.z, -low.y};
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(seen[i], wanted[i], 0.01f) << b.name << " bound " << i;
    }
}

}  // namespace
