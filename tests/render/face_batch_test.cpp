// The batched face path against the face-by-face one: scenes where drawing
// a face's later passes after the faces that follow it would change the
// picture, and the number of draws a mesh of like faces takes.
#include "render/face_batch.h"
#include "render/faces.h"
#include "render/camera_view.h"
#include "render/render_scene.h"
#include "textures/texture.h"

#include "../animation/named_case.h"
#include "gl_checks.h"
#include "test_scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace {

// A texture of the texture table, 4 x 4 texels of varying grey; keyed: its
// left half fully transparent.
int table_texture(const char* name, bool keyed)
{
    // Keeps the index under its name, so a scene built anew for each path draws with the same
    // table entry. A repeated name returns the first texture and ignores keyed.
    static std::map<std::string, int> made;
    if (made.count(name)) return made[name];
    Texture t = {};
    t.width = t.height = 4;
    t.pixels = static_cast<uint8_t*>(std::malloc(64));
    // Grey runs from 60 to 60 + 12 * 15 = 240, so it fits a byte, while blue runs the other way
    // from 195 to 15. No two texels are alike, so a shifted texture coordinate can show in the
    // frame.
    for (int i = 0; i < 16; ++i) {
        const uint8_t grey = static_cast<uint8_t>(60 + 12 * i);
        t.pixels[i * 4] = grey, t.pixels[i * 4 + 1] = grey, t.pixels[i * 4 + 2] = static_cast<uint8_t>(255 - grey);
        t.pixels[i * 4 + 3] = keyed && i % 4 < 2 ? 0 : 255;
    }
    return made[name] = register_texture(name, t, false);
}

// Passed as the light of the lit quads. For a texture highlight the negative channel counts as
// nothing: highlight_level gives (0.5 + 0.2 + 0) / 3, about 0.23.
const float over_bright[3] = {0.5f, 0.2f, -0.3f};

// Texture -1 leaves the face untextured, so that its own colour shows.
Face face_with(int flags, int texture = -1, flag lit = 0, float alpha = 1.0f)
{
    Face face = plain_face();
    face.flags = static_cast<flag>(flags);
    face.texture = texture;
    face.lit = lit;
    face.alpha = alpha;
    face.color[0] = 0.3f, face.color[1] = 0.6f, face.color[2] = 0.2f;
    return face;
}

// A scene to draw along each path. build fills an empty scene and runs again for every frame, so
// it must give the same scene at each call.
struct OrderCase {
    const char* name;
    std::function<void(TestScene*)> build;
};

// gtest prints the parameter of a failing case through this.
std::ostream& operator<<(std::ostream& os, const OrderCase& c) { return os << c.name; }

// A lit face at the back, in pass 1, with its light pass or highlight.
void lit_back(TestScene* s, int scene_flags)
{
    s->scene.face_flags = static_cast<flag>(scene_flags);
    add_quad(s, -0.8f, -0.8f, 0.8f, 0.8f, -0.8f, face_with(0, table_texture("batch-opaque.bmp", false), 1),
             over_bright);
}

const OrderCase order_cases[] = {
    {"light_pass_seen_through_the_holes_of_a_keyed_face",
     [](TestScene* s) {
         lit_back(s, FACE_LIGHT_PASS);
         // Half of this quad is holes, through which the back quad must show with its light
         // already added.
         add_quad(s, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, face_with(0, table_texture("batch-keyed.bmp", true)));
     }},
    {"light_pass_under_a_translucent_face",
     [](TestScene* s) {
         lit_back(s, FACE_LIGHT_PASS);
         // A translucent face still writes depth. A light pass of the quad at -0.8 drawn after
         // this one at -0.5 would fail the depth test beneath it, and the light would be lost from
         // the blend.
         add_quad(s, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, face_with(0, -1, 0, 0.5f));
     }},
    {"highlight_under_a_translucent_face",
     [](TestScene* s) {
         lit_back(s, 0);
         // The same overlap without the light pass flag: the back quad's light is now a texture
         // highlight, which has to be in the frame before this quad blends over it.
         add_quad(s, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, face_with(0, -1, 0, 0.5f));
     }},
    {"light_pass_of_an_additive_face_writes_depth_before_the_next_face",
     [](TestScene* s) {
         s->scene.face_flags = FACE_LIGHT_PASS;
         add_quad(s, -0.9f, -0.9f, 0.9f, 0.9f, -0.9f, face_with(0));
         add_quad(s, -0.5f, -0.5f, 0.5f, 0.5f, -0.3f, face_with(FACE_ADDITIVE, -1, 1), over_bright);
         // Flags 3 blend as a normal face. This quad lies behind the additive one, so in the
         // overlap from -0.5 to 0.2 it is hidden if the light pass has already written depth -0.3,
         // and shows if that pass comes later.
         add_quad(s, -0.7f, -0.7f, 0.2f, 0.2f, -0.6f, face_with(3, table_texture("batch-opaque.bmp", false)));
     }},
    {"highlight_of_an_additive_face_before_an_opaque_face_over_it",
     [](TestScene* s) {
         add_quad(s, -0.9f, -0.9f, 0.9f, 0.9f, -0.9f, face_with(0));
         const int texture = table_texture("batch-opaque.bmp", false);
         add_quad(s, -0.5f, -0.5f, 0.5f, 0.5f, -0.3f, face_with(FACE_ADDITIVE, texture, 1), over_bright);
         // An additive face writes no depth of its own, so this quad covers it in the overlap
         // although it lies farther back. A highlight held back until after this quad would pass
         // the depth test and brighten it. Both share a texture, so a change of texture does not
         // keep them apart.
         add_quad(s, -0.7f, -0.7f, 0.2f, 0.2f, -0.6f, face_with(3, texture));
     }},
    {"highlight_under_fog",
     [](TestScene* s) {
         lit_back(s, FACE_FOG);
         s->scene.fog_density = 1.5f;
         s->scene.fog_color[0] = 0.1f, s->scene.fog_color[1] = 0.2f, s->scene.fog_color[2] = 0.9f;
         // Both quads carry a highlight under fog, so a highlight split into its own draw must end
         // up fogged as in the single pass.
         add_quad(s, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, face_with(0, table_texture("batch-opaque.bmp", false), 1),
                  over_bright);
     }},
    {"highlight_of_a_subtractive_face",
     [](TestScene* s) {
         lit_back(s, 0);
         add_quad(s, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f,
                  face_with(FACE_SUBTRACTIVE, table_texture("batch-opaque.bmp", false), 1, 0.7f), over_bright);
     }},
    {"light_passes_of_keyed_faces_over_each_other",
     [](TestScene* s) {
         s->scene.face_flags = FACE_LIGHT_PASS;
         // The first two quads end at 0.2 and begin at 0.3, so they do not touch and their passes
         // may be reordered. The third overlaps both, so their light must be down before it.
         const Face keyed = face_with(0, table_texture("batch-keyed.bmp", true), 1);
         add_quad(s, -0.8f, -0.8f, 0.2f, 0.2f, -0.8f, keyed, over_bright);
         add_quad(s, 0.3f, 0.3f, 0.9f, 0.9f, -0.8f, keyed, over_bright);
         add_quad(s, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, keyed, over_bright);
     }},
    {"overlay_of_a_face_behind_a_keyed_face",
     [](TestScene* s) {
         Face back = face_with(0, table_texture("batch-opaque.bmp", false));
         // The overlay is a second pass of the back quad and has to be drawn before the keyed quad
         // in front of it.
         back.overlay = 1;
         back.overlay_texture = table_texture("batch-keyed.bmp", true);
         add_quad(s, -0.8f, -0.8f, 0.8f, 0.8f, -0.8f, back);
         add_quad(s, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, face_with(0, table_texture("batch-keyed.bmp", true)));
     }},
    {"textured_wire_frame_takes_the_last_texture_coordinate",
     [](TestScene* s) {
         const int texture = table_texture("batch-opaque.bmp", false);
         add_quad(s, -0.8f, -0.8f, 0.8f, 0.8f, -0.8f, face_with(0, texture));
         // The textured quad goes first so that there is a last coordinate to take; both paths
         // must leave the same one for the wire.
         add_quad(s, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, face_with(FACE_WIRE, texture));
     }},
};

struct BatchOrder : testing::TestWithParam<OrderCase> {
    // face_path is global, so it is put back here even when a case stops at a failed assertion;
    // later tests would otherwise run on the single path.
    void TearDown() override { face_path = FACE_PATH_BATCHED; }
};

// Builds a fresh scene, since a scene already drawn could carry something over to the next path.
// The path must be set before the render, and the state check runs for each path on its own.
std::vector<unsigned char> frame_of(const OrderCase& c, FacePath path)
{
    TestScene s;
    c.build(&s);
    face_path = path;
    render_scene(s.finish(), false, 0.0f, false);
    expect_default_gl_state();
    return read_back_buffer(0, 0, 640, 480);
}

// The largest difference of a colour channel between two frames.
int largest_difference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    // Both frames must have the same size, as the loop runs over the length of the first. Bytes
    // are subtracted as int, so the difference may go below zero; alpha is left out.
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (i % 4 != 3) largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

TEST_P(BatchOrder, BatchedFramesAreTheFramesOfSingleFaces)
{
    REQUIRE_GL(640, 480);
    alloc_render_buffers();
    // The face-by-face frame is the reference, drawn once and held against both ways of batching
    // the highlight.
    const std::vector<unsigned char> single = frame_of(GetParam(), FACE_PATH_SINGLE);
    for (FacePath path : {FACE_PATH_BATCHED, FACE_PATH_BATCHED_ENV}) {
        SCOPED_TRACE(path == FACE_PATH_BATCHED ? "highlight split" : "highlight in the environment");
        const std::vector<unsigned char> batched = frame_of(GetParam(), path);
        // A split highlight rounds twice.
        EXPECT_LE(largest_difference(single, batched), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchOrder, testing::ValuesIn(order_cases), case_name<OrderCase>);

TEST(FaceBatch, FootprintsApartOnlyWithoutACommonPoint)
{
    // Corners are in pixels. Triangles meeting in exactly the same edge or corner count as apart,
    // but a gap of 0.01 pixel does not: its corners are not shared, so rounding could still put
    // both triangles on one pixel. A gap of a whole pixel is enough.
    const struct {
        const char* name;
        float a[3][2], b[3][2];
        bool apart;
    } cases[] = {
        {"halves of a quad", {{0, 0}, {0, 10}, {10, 10}}, {{0, 0}, {10, 10}, {10, 0}}, true},
        {"one corner in common", {{0, 0}, {0, 10}, {10, 10}}, {{10, 10}, {20, 10}, {20, 0}}, true},
        {"crossing", {{0, 0}, {0, 10}, {10, 10}}, {{5, 0}, {5, 20}, {20, 20}}, false},
        {"one inside the other", {{0, 0}, {0, 30}, {30, 30}}, {{5, 10}, {5, 20}, {15, 20}}, false},
        {"a hair apart", {{0, 0}, {0, 10}, {10, 10}}, {{0.01f, 0}, {10.01f, 10}, {10, 0}}, false},
        {"a pixel apart", {{0, 0}, {0, 10}, {10, 10}}, {{1, 0}, {11, 10}, {11, 0}}, true},
    };
    for (const auto& c : cases) {
        Footprint a = {true, 3, {}, {}, {}}, b = a;
        for (int i = 0; i < 3; ++i) {
            a.x[i] = c.a[i][0], a.y[i] = c.a[i][1];
            b.x[i] = c.b[i][0], b.y[i] = c.b[i][1];
            // source gets the same x and y at a fixed depth, so corners that coincide on the
            // screen have equal sources too.
            a.source[i][0] = a.x[i], a.source[i][1] = a.y[i], a.source[i][2] = -1.0;
            b.source[i][0] = b.x[i], b.source[i][1] = b.y[i], b.source[i][2] = -1.0;
        }
        EXPECT_EQ(footprints_apart(&a, &b), c.apart) << c.name;
        EXPECT_EQ(footprints_apart(&b, &a), c.apart) << c.name << ", the other way";
    }
}

// Faces reaching behind the eye: what is left in front of the near plane.
TEST(FaceBatch, FootprintsOfFacesCutByTheNearPlane)
{
    float m[16];
    build_projection(m, 90.0f, 640, 480);
    // Two halves of a floor under the eye, from behind it to far ahead.
    const vec3 left[3] = {{-1, -0.1f, 0.5f}, {-1, -0.1f, -0.9f}, {1, -0.1f, -0.9f}};
    // The halves run along their common diagonal in opposite directions, so cutting it at the near
    // plane must give the same point either way, or the halves would no longer count as apart.
    const vec3 right[3] = {{-1, -0.1f, 0.5f}, {1, -0.1f, -0.9f}, {1, -0.1f, 0.5f}};
    const vec3 behind[3] = {{-1, -0.1f, 0.5f}, {0, 0.1f, 0.5f}, {1, -0.1f, 0.5f}};
    const vec3 across[3] = {{-2, -0.2f, -0.5f}, {0, 0.5f, -0.5f}, {2, -0.2f, -0.5f}};
    const Footprint l = footprint_of(left, m, 640, 480), r = footprint_of(right, m, 640, 480);
    const Footprint b = footprint_of(behind, m, 640, 480), a = footprint_of(across, m, 640, 480);
    ASSERT_TRUE(l.known && r.known && b.known && a.known);
    // One corner lies behind the eye; the cut takes it away and adds two, 3 - 1 + 2 = 4.
    EXPECT_EQ(l.count, 4);
    EXPECT_EQ(b.count, 0);
    EXPECT_TRUE(footprints_apart(&l, &r)) << "the halves share their cut edge";
    EXPECT_TRUE(footprints_apart(&b, &a)) << "nothing is left of the face behind the eye";
    // The upright face stands at depth 0.5 with its lower edge at -0.2 / 0.5 = -0.4 of the half
    // height. The floor reaches up to -0.1 / 0.9, about -0.11, so the two meet on the screen.
    EXPECT_FALSE(footprints_apart(&l, &a));
    EXPECT_FALSE(footprints_apart(&r, &a));
}

// Fifty quads of one texture with light passes: one draw for the faces and
// one for their light, where face by face takes two per face.
TEST(FaceBatch, LikeFacesShareTheirDraws)
{
    REQUIRE_GL(640, 480);
    alloc_render_buffers();
    TestScene s;
    s.scene.face_flags = FACE_LIGHT_PASS;
    const Face face = face_with(0, table_texture("batch-opaque.bmp", false), 1);
    for (int i = 0; i < 50; ++i) {
        // The last quad ends at -0.9 + 0.035 * 49 + 0.03 = 0.845, still on the screen. The gap of
        // 0.005 is 1.6 pixels, wide enough for neighbours to count as apart.
        const float x = -0.9f + 0.035f * static_cast<float>(i);
        add_quad(&s, x, -0.5f, x + 0.03f, 0.5f, -0.5f, face, over_bright);
    }
    const struct {
        FacePath path;
        long long draws;
    } cases[] = {{FACE_PATH_SINGLE, 200}, {FACE_PATH_BATCHED, 2}};
    for (const auto& c : cases) {
        face_path = c.path;
        // draws_total runs on across renders, so only its growth is compared.
        const long long before = draws_total;
        render_scene(s.finish(), false, 0.0f, false);
        EXPECT_EQ(draws_total - before, c.draws);
        // The counter is for triangle passes, not draws: 50 quads of 2 triangles in 2 passes give
        // 200 on either path.
        EXPECT_EQ(face_counter, 200);
    }
    face_path = FACE_PATH_BATCHED;
}

}  // namespace
