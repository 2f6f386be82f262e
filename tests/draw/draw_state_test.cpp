// The drawing layer's front end against a backend that records what it is
// told: the state cache and the quads' corners.
#include "draw/draw_backend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The recorder's memory, shared by the tests: calls in order of arrival, the vertices of the
// latest draw and the state of the latest apply. The last two are not emptied between tests, so
// look at them only after a call that fills them.
std::vector<std::string> calls;
std::vector<DrawVertex> drawn;
DrawState told;

void reset() { calls.push_back("reset"); }

void apply(const DrawState* state, unsigned changed)
{
    told = *state;
    // The mask is written as a number, so an expected entry matches only if exactly the same bits
    // were sent, no more and no fewer.
    calls.push_back("apply " + std::to_string(changed));
}

void draw(DrawPrimitive primitive, const DrawVertex* vertices, int count)
{
    // Copied, because the array is the caller's and need not outlive the call.
    drawn.assign(vertices, vertices + count);
    calls.push_back("draw " + std::to_string(primitive));
}

void clear(unsigned buffers, const float*) { calls.push_back("clear " + std::to_string(buffers)); }
// The read-backs note the call and leave the buffer alone, which is why a test can pass nullptr
// for it.
void read_colour(int, int, int, int, unsigned char*) { calls.push_back("read colour"); }
void read_depth(int, int, int, int, float*) { calls.push_back("read depth"); }
void read_stencil(int, int, int, int, unsigned char*) { calls.push_back("read stencil"); }
// Leaves no entry, like the wrap, filter and front-picture calls below: the expected lists would
// not show such a call.
void finish() {}
void upload_texture(int id, int, int, const uint8_t*, DrawWrap) { calls.push_back("upload " + std::to_string(id)); }
void texture_wrap(int, DrawWrap) {}
void texture_filters(int, DrawFilter, DrawFilter) {}
void copy_frame(int id, int, int, int, int, bool) { calls.push_back("copy " + std::to_string(id)); }
void picture_on_front(const DrawScreenPicture*) {}
const char* describe() { return "recording"; }

// Filled by position, so the order must follow DrawBackend. Reading colour and reading stencil
// have the same signature, and so have reset and finish; swapping such a pair would still compile.
const DrawBackend recording = {
    "recording", reset,       apply,          draw,         clear,           read_colour,
    read_depth,  read_stencil, finish,        upload_texture, texture_wrap,  texture_filters,
    copy_frame,  picture_on_front, describe,
};

std::string apply_of(unsigned bits) { return "apply " + std::to_string(bits); }
std::string draw_of(DrawPrimitive primitive) { return "draw " + std::to_string(primitive); }

const DrawVertex one[1] = {};

class DrawCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        draw_use_backend(&recording);
        draw_reset_state();
        // Emptied last, so that a test's list starts after the entries the reset itself made.
        calls.clear();
    }
    void TearDown() override { draw_use_backend(nullptr); }
};

TEST_F(DrawCache, ResetSendsEverythingButAnUnknownTextureAndViewport)
{
    // Done again here because SetUp has already wiped the entries of its own reset.
    draw_use_backend(&recording);
    draw_reset_state();
    // No texture or viewport has been chosen yet, so there is no value to send for these two.
    const std::vector<std::string> expected = {"reset", apply_of(DRAW_ALL_BITS & ~DRAW_BIT_TEXTURE & ~DRAW_BIT_VIEWPORT)};
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(told.depth_test);
    EXPECT_EQ(told.depth_function, DRAW_LEQUAL);
    EXPECT_EQ(told.source, DRAW_SRC_ALPHA);
    EXPECT_EQ(told.destination, DRAW_ONE_MINUS_SRC_ALPHA);
    EXPECT_FALSE(told.stencil_test);
}

TEST_F(DrawCache, AStateSetTwiceReachesTheBackendOnce)
{
    draw_set_depth_function(DRAW_ALWAYS);
    draw_vertices(DRAW_TRIANGLES, one, 1);
    draw_set_depth_function(DRAW_ALWAYS);
    draw_vertices(DRAW_TRIANGLES, one, 1);
    // The apply comes with the first draw, not with the setter, and the second draw finds nothing
    // new to send.
    const std::vector<std::string> expected = {apply_of(DRAW_BIT_DEPTH_FUNCTION), draw_of(DRAW_TRIANGLES),
                                               draw_of(DRAW_TRIANGLES)};
    EXPECT_EQ(calls, expected);
}

TEST_F(DrawCache, AStateChangedAfterADrawReachesTheBackendBeforeTheNext)
{
    draw_vertices(DRAW_LINES, one, 1);
    draw_set_blend_factors(DRAW_ONE, DRAW_ONE);
    draw_set_depth_writes(false);
    draw_clear(DRAW_DEPTH_BUFFER, 0.0f, 0.0f, 0.0f);
    // The first draw needs no apply, since the reset has sent the state. Both later changes travel
    // in one apply, and it must come before the clear because OpenGL's depth clear obeys the depth
    // write switch.
    const std::vector<std::string> expected = {draw_of(DRAW_LINES),
                                               apply_of(DRAW_BIT_BLEND_FACTORS | DRAW_BIT_DEPTH_WRITES),
                                               "clear " + std::to_string(DRAW_DEPTH_BUFFER)};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(told.source, DRAW_ONE);
    EXPECT_FALSE(told.depth_writes);
}

TEST_F(DrawCache, AStatePutBackBeforeTheNextDrawIsNotSent)
{
    draw_set_depth_function(DRAW_ALWAYS);
    draw_set_texturing(false);
    draw_set_depth_function(DRAW_LEQUAL);
    draw_set_texturing(true);
    draw_vertices(DRAW_TRIANGLES, one, 1);
    // What counts is the difference from the last state sent, not whether a setter ran: both
    // values are back at their reset settings by the time of the draw.
    const std::vector<std::string> expected = {draw_of(DRAW_TRIANGLES)};
    EXPECT_EQ(calls, expected);
}

TEST_F(DrawCache, ReadBacksAndCopiesSeeTheStateSetBeforeThem)
{
    draw_set_stencil_test(true);
    draw_read_stencil(0, 0, 1, 1, nullptr);
    draw_set_scissor_test(true);
    draw_copy_frame_to_texture(5, 0, 0, 1, 1);
    // Pending state is sent ahead of these calls too, each time with only the bit changed since
    // the last apply.
    const std::vector<std::string> expected = {apply_of(DRAW_BIT_STENCIL_TEST), "read stencil",
                                               apply_of(DRAW_BIT_SCISSOR_TEST), "copy 5"};
    EXPECT_EQ(calls, expected);
}

// An upload binds its texture: binding it again costs nothing, the one
// wanted before must be bound anew.
TEST_F(DrawCache, AnUploadLeavesItsTextureBound)
{
    draw_bind_texture(3);
    draw_vertices(DRAW_TRIANGLES, one, 1);
    draw_upload_texture(7, 1, 1, nullptr, DRAW_CLAMP);
    // The front end must take note of the upload's binding itself; otherwise the bind of 7 below
    // would send a needless apply and the return to 3 might send none.
    EXPECT_EQ(draw_state()->texture, 7);
    draw_bind_texture(7);
    draw_vertices(DRAW_TRIANGLES, one, 1);
    draw_bind_texture(3);
    draw_vertices(DRAW_TRIANGLES, one, 1);
    const std::vector<std::string> expected = {apply_of(DRAW_BIT_TEXTURE), draw_of(DRAW_TRIANGLES), "upload 7",
                                               draw_of(DRAW_TRIANGLES), apply_of(DRAW_BIT_TEXTURE),
                                               draw_of(DRAW_TRIANGLES)};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(told.texture, 3);
}

// A state saved and put back whole is sent only where it differs.
TEST_F(DrawCache, ASavedStatePutBackSendsOnlyItsDifferences)
{
    // A copy, not the pointer: draw_state shows the live state, which the setters below change.
    const DrawState saved = *draw_state();
    draw_set_fog(true);
    draw_set_viewport(0, 0, 8, 8);
    draw_vertices(DRAW_TRIANGLES, one, 1);
    draw_set_state(&saved);
    draw_vertices(DRAW_TRIANGLES, one, 1);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], apply_of(DRAW_BIT_FOG | DRAW_BIT_VIEWPORT));
    // The viewport bit is absent although a viewport was set in between: none was known when the
    // state was saved, so there is none to go back to.
    EXPECT_EQ(calls[2], apply_of(DRAW_BIT_FOG));
    EXPECT_FALSE(told.fog);
}

// Not a DrawCache test, so it installs the recorder and takes it out again itself.
TEST(DrawQuad, RectangleCornersGoRoundFromTheLowerLeft)
{
    draw_use_backend(&recording);
    draw_reset_state();
    // Left, bottom, right, top, and the texture coordinates in the same order. The lower left
    // corner (-1, -2) thus gets (0, 0.25) and the upper right (3, 4) gets (0.5, 1).
    const float xy[4] = {-1.0f, -2.0f, 3.0f, 4.0f}, uv[4] = {0.0f, 0.25f, 0.5f, 1.0f};
    const float colour[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    calls.clear();
    draw_rectangle(xy, -0.5f, uv, colour);
    EXPECT_EQ(calls, std::vector<std::string>{draw_of(DRAW_POLYGON)});
    ASSERT_EQ(drawn.size(), 4u);
    const float corners[4][4] = {{-1, -2, 0, 0.25f}, {3, -2, 0.5f, 0.25f}, {3, 4, 0.5f, 1}, {-1, 4, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].x, corners[i][0]);
        EXPECT_EQ(drawn[i].y, corners[i][1]);
        EXPECT_EQ(drawn[i].u, corners[i][2]);
        EXPECT_EQ(drawn[i].v, corners[i][3]);
        EXPECT_EQ(drawn[i].z, -0.5f);
        EXPECT_EQ(drawn[i].a, 0.4f);
    }
    // The last corner is the upper left, so its v of 1 must remain as the latest texture
    // coordinate; the lower corners have 0.25.
    EXPECT_EQ(draw_last_uv()[1], 1.0f);
    EXPECT_EQ(draw_last_colour()[2], 0.3f);
    draw_use_backend(nullptr);
}

}  // namespace
