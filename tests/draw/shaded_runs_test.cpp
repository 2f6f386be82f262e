// The shader drawing against fixed-function OpenGL: the same runs with the
// same matrices, texture environments, fog and blending, drawn once in an
// OpenGL 1.1 context and once in an OpenGL ES 2 context, come out alike;
// and depth and stencil read back from the ES 2 frame as GL reads them.
#include "draw/gles2/es2_state.h"
#include "draw/gles2/frame_target.h"
#include "draw/gles2/shaded_runs.h"
#include "platform/gl_window.h"

#include "support/display.h"
#include "support/draw_contexts.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const int W = 96, H = 72;

// One run to draw both ways. rgba chooses whether the texture has an alpha channel, which decides
// where the alpha of a replaced or blended pixel comes from.
struct ShadeCase {
    const char* name;
    GLenum mode;
    TextureStage texture;
    bool rgba;
    FogStage fog;
};

const ShadeCase CASES[] = {
    {"colours only, clamped", GL_TRIANGLE_FAN, STAGE_UNTEXTURED, false, FOG_OFF},
    {"modulate, exp2 fog", GL_TRIANGLE_FAN, STAGE_MODULATE, true, FOG_EXP2},
    {"blend environment, linear fog", GL_TRIANGLE_FAN, STAGE_BLEND, false, FOG_LINEAR},
    {"blend environment with alpha", GL_TRIANGLE_FAN, STAGE_BLEND, true, FOG_OFF},
    {"decal, exp fog", GL_TRIANGLE_FAN, STAGE_DECAL, true, FOG_EXP},
    {"replace, RGB keeps the vertex alpha", GL_TRIANGLE_FAN, STAGE_REPLACE, false, FOG_OFF},
    {"replace, RGBA", GL_TRIANGLE_FAN, STAGE_REPLACE, true, FOG_OFF},
    {"wide lines, modulate, exp2 fog", GL_LINES, STAGE_MODULATE, true, FOG_EXP2},
};

// The blend environment mixes each channel as vertex * (1 - texel) + environment * texel. Three
// different values here make swapped channels visible.
const float ENVIRONMENT[4] = {0.9f, 0.3f, 0.1f, 1.0f};
const float FOG_COLOUR[4] = {0.2f, 0.4f, 0.6f, 1.0f};
// Chosen so that the fog modes differ clearly: at depth 4 the share of the drawn colour left is (7
// - 4) / 6 = 0.5 for linear, about 0.30 for exp and about 0.24 for exp2.
const float FOG_DENSITY = 0.3f, FOG_START = 1.0f, FOG_END = 7.0f;

// A frustum seen down -z, and a model-view that moves the quad away.
const float PROJECTION[16] = {1.5f, 0, 0, 0, 0, 2.0f, 0, 0, 0, 0, -1.02f, -1, 0, 0, -0.202f, 0};
const float MODEL_VIEW[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.1f, -0.05f, -1.5f, 1};

// A quad leaning back from 0.5 to 6 units deep; colours out of 0..1 that
// GL clamps, a half-transparent corner, texture coordinates that repeat.
std::vector<DrawVertex> quad(GLenum mode)
{
    std::vector<DrawVertex> fan = {
        {-1.0f, -0.8f, 1.0f, 1.7f, 0.5f, -0.2f, 1.0f, 0.0f, 0.0f},
        {1.0f, -0.8f, 1.0f, 0.2f, 1.4f, 0.6f, 0.5f, 2.0f, 0.0f},
        {1.2f, 0.9f, -4.5f, 0.9f, 0.1f, 1.0f, 1.0f, 2.0f, 2.0f},
        {-1.2f, 0.9f, -4.5f, -0.5f, 0.8f, 0.3f, 0.8f, 0.0f, 2.0f},
    };
    if (mode != GL_LINES) return fan;
    std::vector<DrawVertex> lines;
    for (size_t i = 0; i < fan.size(); ++i) {
        lines.push_back(fan[i]);
        // The remainder joins the last corner to the first, so four corners give four edges, or
        // eight vertices.
        lines.push_back(fan[(i + 1) % fan.size()]);
    }
    return lines;
}

// 4 x 4 texels, every one different, alpha from 40 to 250.
std::vector<unsigned char> texels(bool rgba)
{
    std::vector<unsigned char> t;
    for (int i = 0; i < 16; ++i) {
        // Within a byte for all 16 texels: red climbs from 20 to 245 while green falls from 240 to
        // 45.
        t.push_back(static_cast<unsigned char>(20 + 15 * i));
        t.push_back(static_cast<unsigned char>(240 - 13 * i));
        t.push_back(static_cast<unsigned char>(i % 2 ? 200 : 50));
        if (rgba) t.push_back(static_cast<unsigned char>(40 + 14 * i));
    }
    return t;
}

// The parameter hides the es2 function table that the drawing code below calls through.
bool open_context(bool es2, std::string* reason) { return open_draw_context(es2, W, H, reason); }

// Looked up by TextureStage, and the table below by FogStage, so the entries must stay in the
// order of those enums. The untextured and fogless cases return before the lookup.
const GLenum FIXED_ENVIRONMENTS[] = {GL_MODULATE, GL_MODULATE, GL_REPLACE, GL_DECAL, GL_BLEND};
const GLenum FIXED_FOG[] = {GL_LINEAR, GL_LINEAR, GL_EXP, GL_EXP2};

void fixed_texture(const ShadeCase& c)
{
    if (c.texture == STAGE_UNTEXTURED) return;
    const std::vector<unsigned char> t = texels(c.rgba);
    const GLenum format = c.rgba ? GL_RGBA : GL_RGB;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, 1);
    // The default minifying filter wants mipmaps; with only level 0 given, the texture would be
    // incomplete and not be applied. The wrap mode stays at its default, repeat, which the quad's
    // coordinates up to 2 rely on.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Each textured case loads into the same name, so this replaces the previous case's image
    // along with its format.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), 4, 4, 0, format, GL_UNSIGNED_BYTE, t.data());
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(FIXED_ENVIRONMENTS[c.texture]));
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, ENVIRONMENT);
}

void fixed_fog(const ShadeCase& c)
{
    if (c.fog == FOG_OFF) return;
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, static_cast<GLint>(FIXED_FOG[c.fog]));
    // Density matters to the two exponential modes, start and end to the linear one; setting all
    // of them serves whichever mode the case picked.
    glFogf(GL_FOG_DENSITY, FOG_DENSITY);
    glFogf(GL_FOG_START, FOG_START);
    glFogf(GL_FOG_END, FOG_END);
    glFogfv(GL_FOG_COLOR, FOG_COLOUR);
}

std::vector<unsigned char> draw_fixed(const ShadeCase& c)
{
    glViewport(0, 0, W, H);
    glClearColor(0.3f, 0.3f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(PROJECTION);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(MODEL_VIEW);
    glShadeModel(GL_SMOOTH);
    glLineWidth(2.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    fixed_texture(c);
    fixed_fog(c);
    glBegin(c.mode);
    for (const DrawVertex& v : quad(c.mode)) {
        glColor4f(v.r, v.g, v.b, v.a);
        glTexCoord2f(v.u, v.v);
        // glVertex sends the vertex with the colour and texture coordinate current at that moment,
        // so it has to come last.
        glVertex3f(v.x, v.y, v.z);
    }
    glEnd();
    // The helpers only switch texturing and fog on; without these two lines the next case in the
    // same context would inherit them.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_FOG);
    std::vector<unsigned char> pixels(W * H * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void shaded_texture(const ShadeCase& c)
{
    if (c.texture == STAGE_UNTEXTURED) return;
    const std::vector<unsigned char> t = texels(c.rgba);
    const GLenum format = c.rgba ? GL_RGBA : GL_RGB;
    GLuint name = 0;
    es2.GenTextures(1, &name);
    es2_bind_texture(name);
    es2.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    es2.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), 4, 4, 0, format, GL_UNSIGNED_BYTE, t.data());
}

std::vector<unsigned char> draw_shaded(const ShadeCase& c)
{
    const GLfloat grey[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    es2_set_clear_colour(grey);
    es2.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    es2.LineWidth(2.0f);
    es2_set_enabled(CAP_BLEND, true);
    es2_set_blend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    shaded_texture(c);
    // Filled by position, in the order of Shading's members. The matrices go in as pointers to the
    // constants above, while the two colours are arrays inside the struct and are copied in by the
    // loop.
    Shading s = {MODEL_VIEW, PROJECTION, c.texture, c.rgba, {}, c.fog, FOG_DENSITY, FOG_START, FOG_END, {}};
    for (int i = 0; i < 4; ++i) s.environment[i] = ENVIRONMENT[i], s.fog_colour[i] = FOG_COLOUR[i];
    const std::vector<DrawVertex> vertices = quad(c.mode);
    draw_shaded_run(c.mode, vertices.data(), static_cast<int>(vertices.size()), &s);
    std::vector<unsigned char> pixels(W * H * 4);
    frame_target_read_colour(0, 0, W, H, pixels.data());
    return pixels;
}

// Every case drawn in one context of each kind.
template <class Draw>
std::vector<std::vector<unsigned char>> draw_all(bool es2, Draw draw, std::string* reason)
{
    std::vector<std::vector<unsigned char>> pictures;
    if (!open_context(es2, reason)) return pictures;
    // The cases share one context, so whatever state a case leaves behind is there for the next.
    for (const ShadeCase& c : CASES) pictures.push_back(draw(c));
    // Closed before returning, so the two kinds of context are not open together. An empty result
    // tells the caller that none could be opened.
    platform_close_window();
    return pictures;
}

TEST(ShadedRuns, MatchFixedFunctionForEveryEnvironmentAndFog)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    std::string reason;
    // Fixed function goes first and serves as the reference for the shaded pictures.
    const auto fixed = draw_all(false, draw_fixed, &reason);
    ASSERT_FALSE(fixed.empty()) << reason;
    const auto shaded = draw_all(true, draw_shaded, &reason);
    ASSERT_FALSE(shaded.empty()) << reason;
    for (size_t i = 0; i < std::size(CASES); ++i) {
        SCOPED_TRACE(CASES[i].name);
        int worst = 0, covered = 0;
        for (size_t p = 0; p < fixed[i].size(); p += 4) {
            // Counts pixels that differ from the background in red or green, in the fixed-function
            // picture alone. Without this check two blank pictures would match perfectly.
            covered += fixed[i][p] != 77 || fixed[i][p + 1] != 77;   // 0.3 grey is 77
            // Colour only: k stops before the alpha byte.
            for (size_t k = 0; k < 3; ++k) worst = std::max(worst, std::abs(fixed[i][p + k] - shaded[i][p + k]));
        }
        EXPECT_GT(covered, 300) << "the fixture draws too little to compare";
        EXPECT_LE(worst, 2);
    }
}

// Depth and stencil of two overlapping draws, each writing its own
// stencil value, read from a box across their edges.
const int BOX[4] = {14, 9, 53, 41};
// The two values have no bit in common, and 0xa2 uses the top bit, so mixed-up or shortened
// stencil readings would not pass for either.
const GLint STENCIL_VALUES[2] = {5, 0xa2};

struct DepthStencil {
    std::vector<float> depth;
    std::vector<unsigned char> stencil;
};

std::vector<DrawVertex> near_triangle()
{
    // With the model-view's shift of -1.5 the corners lie 1, 3.5 and 2 units deep, within the
    // range of 0.5 to 6 that the quad spans.
    return {{-0.3f, -0.6f, 0.5f, 1, 1, 1, 1, 0, 0},
            {0.9f, -0.2f, -2.0f, 1, 1, 1, 1, 0, 0},
            {0.0f, 0.7f, -0.5f, 1, 1, 1, 1, 0, 0}};
}

DepthStencil box_read()
{
    // 53 by 41 gives 2173 values. The box ends at x 67 and y 50, inside the 96 by 72 frame.
    const size_t n = static_cast<size_t>(BOX[2]) * BOX[3];
    return {std::vector<float>(n), std::vector<unsigned char>(n)};
}

DepthStencil draw_fixed_depth()
{
    glViewport(0, 0, W, H);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(PROJECTION);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(MODEL_VIEW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_STENCIL_TEST);
    // Only a pixel that passes the depth test takes the new value, so where the triangle lies
    // behind the quad the stencil keeps the quad's 5.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    const std::vector<DrawVertex> runs[2] = {quad(GL_TRIANGLE_FAN), near_triangle()};
    for (int i = 0; i < 2; ++i) {
        glStencilFunc(GL_ALWAYS, STENCIL_VALUES[i], 0xff);
        glBegin(GL_TRIANGLE_FAN);
        for (const DrawVertex& v : runs[i]) glVertex3f(v.x, v.y, v.z);
        glEnd();
    }
    DepthStencil read = box_read();
    // A stencil row of the box is 53 bytes. The default alignment of 4 would pad it to 56,
    // shifting the rows and writing past the end of the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(BOX[0], BOX[1], BOX[2], BOX[3], GL_DEPTH_COMPONENT, GL_FLOAT, read.depth.data());
    glReadPixels(BOX[0], BOX[1], BOX[2], BOX[3], GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, read.stencil.data());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    return read;
}

DepthStencil draw_shaded_depth()
{
    es2.ClearStencil(0);
    es2.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    es2_set_enabled(CAP_DEPTH_TEST, true);
    es2.DepthFunc(GL_LESS);
    es2_set_enabled(CAP_STENCIL_TEST, true);
    es2_set_stencil_op(GL_KEEP, GL_KEEP, GL_REPLACE);
    // No texture and no fog: only positions matter for depth and stencil, so the colours and fog
    // numbers can stay zero.
    const Shading s = {MODEL_VIEW, PROJECTION, STAGE_UNTEXTURED, false, {}, FOG_OFF, 0, 0, 0, {}};
    const std::vector<DrawVertex> runs[2] = {quad(GL_TRIANGLE_FAN), near_triangle()};
    for (int i = 0; i < 2; ++i) {
        es2_set_stencil(GL_ALWAYS, STENCIL_VALUES[i], 0xff);
        draw_shaded_run(GL_TRIANGLE_FAN, runs[i].data(), static_cast<int>(runs[i].size()), &s);
    }
    DepthStencil read = box_read();
    // OpenGL ES 2 has no glReadPixels format for depth or stencil, so both come back through the
    // frame target.
    frame_target_read_depth(BOX[0], BOX[1], BOX[2], BOX[3], read.depth.data());
    frame_target_read_stencil(BOX[0], BOX[1], BOX[2], BOX[3], read.stencil.data());
    return read;
}

TEST(ShadedRuns, ReadDepthAndStencilBackAsGLDoes)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    std::string reason;
    ASSERT_TRUE(open_context(false, &reason)) << reason;
    const DepthStencil fixed = draw_fixed_depth();
    // The first context is closed before the second opens; the fixed results are already copied
    // into vectors and outlive it.
    platform_close_window();
    ASSERT_TRUE(open_context(true, &reason)) << reason;
    const DepthStencil shaded = draw_shaded_depth();
    platform_close_window();
    int kinds[256] = {};
    float worst = 0.0f;
    for (size_t i = 0; i < fixed.depth.size(); ++i) {
        ++kinds[fixed.stencil[i]];
        // Gathered over the whole box and judged once at the end, while a stencil mismatch stops
        // the test at its pixel.
        worst = std::max(worst, std::fabs(fixed.depth[i] - shaded.depth[i]));
        ASSERT_EQ(fixed.stencil[i], shaded.stencil[i]) << "pixel " << i;
    }
    // The product is positive only if background, quad and triangle all occur in the box. The
    // three counts add up to at most 2173, so it stays below about 380 million and fits an int.
    EXPECT_GT(kinds[0] * kinds[5] * kinds[0xa2], 0) << "the box should cross both draws and the background";
    // The two pipelines transform the corners in their own order: a few
    // steps of the 24-bit depth apart.
    EXPECT_LE(worst * 16777215.0f, 8.0f);
}

}  // namespace
