/*
 * Builds the shader programs on demand and keeps them for the life of the context. One fragment
 * text serves all run programs: run_program puts the numbers of the texture and fog stage in front
 * of it as defines, and the preprocessor keeps just the matching branches. pass_program pairs one
 * shared vertex shader with a fragment text per pass. Both look in their table first, where a
 * program of 0 means not built yet, and fetch the uniform locations once after linking. When the
 * context is lost, forget_programs must empty the tables before the next lookup, or names from the
 * old context would be used.
 */
#include "draw/gles2/programs.h"

#include <cstdio>
#include <string>

static RunProgram run_programs[STAGE_COUNT][FOG_COUNT];
static PassProgram pass_programs[PASS_COUNT];

// WebGL's fragment shaders may lack highp; the depth pass needs its 24 bits,
// from the texture on (a sampler is low precision unless told, and Mesa
// takes that at its word: 16-bit floats).
static const char* const PRECISION = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
precision highp sampler2D;
#else
precision mediump float;
#endif
)";

// Passes over the same faces meet the depth they left (a light pass drawn
// with less-or-equal over its base): every program must place a corner at
// the very same depth, so the position is invariant.
static const char* const RUN_VERTEX = R"(
invariant gl_Position;
attribute vec3 position;
attribute vec4 colour;
attribute vec2 uv;
uniform mat4 model_view;
uniform mat4 projection;
varying vec4 v_colour;
varying vec2 v_uv;
varying float v_eye_distance;
void main() {
    vec4 eye = model_view * vec4(position, 1.0);
    gl_Position = projection * eye;
    v_colour = clamp(colour, 0.0, 1.0);
    v_uv = uv;
    v_eye_distance = abs(eye.z);
}
)";

// STAGE and FOG hold the values of TextureStage and FogStage, so renumbering those enums means
// changing the branches here. f is the share of the fragment's own colour that remains, and fog
// leaves alpha alone. Linear fog from 10 to 30 at distance 15 gives (30 - 15) * 0.05 = 0.75;
// squared exponential fog of density 0.5 at distance 2 gives exp(-1), about 0.37.
static const char* const RUN_FRAGMENT = R"(
uniform sampler2D picture;
uniform vec4 environment;
uniform float texture_alpha;
uniform vec4 fog_colour;
uniform vec3 fog;
varying vec4 v_colour;
varying vec2 v_uv;
varying float v_eye_distance;
void main() {
    vec4 c = v_colour;
#if STAGE != 0
    vec4 t = texture2D(picture, v_uv);
#endif
#if STAGE == 1
    c *= t;
#elif STAGE == 2
    c = vec4(t.rgb, mix(c.a, t.a, texture_alpha));
#elif STAGE == 3
    c.rgb = mix(c.rgb, t.rgb, t.a);
#elif STAGE == 4
    c = vec4(mix(c.rgb, environment.rgb, t.rgb), c.a * t.a);
#endif
#if FOG == 1
    float f = (fog.y - v_eye_distance) * fog.z;
#elif FOG == 2
    float f = exp(-fog.x * v_eye_distance);
#elif FOG == 3
    float f = exp(-fog.x * fog.x * v_eye_distance * v_eye_distance);
#endif
#if FOG != 0
    c.rgb = mix(fog_colour.rgb, c.rgb, clamp(f, 0.0, 1.0));
#endif
    gl_FragColor = c;
}
)";

// The corners are already in clip space, -1 to 1, so no matrix is needed. The fragment shaders
// that sample find their texel from gl_FragCoord, so no texture coordinates are passed either.
static const char* const PASS_VERTEX = R"(
attribute vec2 corner;
void main() { gl_Position = vec4(corner, 0.0, 1.0); }
)";

// In the order of FramePass, which indexes it. In the depth pass a depth of 0.5 becomes v =
// 8388608 and comes out as the bytes 128, 0, 0, with alpha 255.
static const char* const PASS_FRAGMENTS[PASS_COUNT] = {
    R"(
uniform vec2 size;
uniform sampler2D picture;
void main() { gl_FragColor = texture2D(picture, gl_FragCoord.xy / size); }
)",
    R"(
uniform vec2 size;
uniform sampler2D picture;
void main() {
    // 16777215.5 is 2^24 in single precision: the far plane would wrap.
    float v = min(floor(texture2D(picture, gl_FragCoord.xy / size).r * 16777215.0 + 0.5), 16777215.0);
    float r = floor(v / 65536.0);
    v -= r * 65536.0;
    float g = floor(v / 256.0);
    gl_FragColor = vec4(r, g, v - g * 256.0, 255.0) / 255.0;
}
)",
    R"(
uniform vec4 colour;
void main() { gl_FragColor = colour; }
)",
};

// A shader or program that failed says why on the standard error: the
// texts are ours, so that is a fault of this code or of the driver.
template <class Status, class Log>
static void report_failure(GLuint object, GLenum status, Status get_status, Log get_log, const char* what)
{
    // Starts as a failure, so a query that writes nothing is reported as well.
    GLint ok = 0;
    get_status(object, status, &ok);
    if (ok) return;
    char log[1024] = "";
    get_log(object, sizeof log, nullptr, log);
    std::fprintf(stderr, "%s: %s\n", what, log);
}

// Returns the shader even if it failed to compile; linking with it then fails too, and both
// messages appear.
static GLuint compile(GLenum kind, const std::string& text)
{
    const GLuint shader = es2.CreateShader(kind);
    const char* source = text.c_str();
    // A null length array makes OpenGL read up to the terminating zero, which c_str() provides.
    es2.ShaderSource(shader, 1, &source, nullptr);
    es2.CompileShader(shader);
    report_failure(shader, GL_COMPILE_STATUS, es2.GetShaderiv, es2.GetShaderInfoLog, "shader");
    return shader;
}

static GLuint link(const std::string& vertex, const std::string& fragment, const char* const* attributes, int count)
{
    const GLuint program = es2.CreateProgram();
    es2.AttachShader(program, compile(GL_VERTEX_SHADER, vertex));
    es2.AttachShader(program, compile(GL_FRAGMENT_SHADER, fragment));
    // Locations take effect only at the next link, so they are bound before it. The place in the
    // list is the location: position 0, colour 1 and uv 2, as in RunAttribute.
    for (int i = 0; i < count; ++i) es2.BindAttribLocation(program, static_cast<GLuint>(i), attributes[i]);
    es2.LinkProgram(program);
    report_failure(program, GL_LINK_STATUS, es2.GetProgramiv, es2.GetProgramInfoLog, "shader program");
    return program;
}

const RunProgram* run_program(TextureStage texture, FogStage fog)
{
    RunProgram* p = &run_programs[texture][fog];
    if (p->program) return p;
    static const char* const attributes[] = {"position", "colour", "uv"};
    // STAGE_REPLACE with FOG_EXP2 gives "#define STAGE 2" and "#define FOG 3". The defines must
    // come before RUN_FRAGMENT, whose #if lines test them.
    const std::string defines = "#define STAGE " + std::to_string(texture) + "\n#define FOG " + std::to_string(fog) + "\n";
    p->program = link(RUN_VERTEX, PRECISION + defines + RUN_FRAGMENT, attributes, 3);
    // A uniform that a variant leaves out, such as picture when untextured, gets location -1, and
    // OpenGL ignores values set there.
    p->model_view = es2.GetUniformLocation(p->program, "model_view");
    p->projection = es2.GetUniformLocation(p->program, "projection");
    p->picture = es2.GetUniformLocation(p->program, "picture");
    p->environment = es2.GetUniformLocation(p->program, "environment");
    p->texture_alpha = es2.GetUniformLocation(p->program, "texture_alpha");
    p->fog_colour = es2.GetUniformLocation(p->program, "fog_colour");
    p->fog = es2.GetUniformLocation(p->program, "fog");
    return p;
}

const PassProgram* pass_program(FramePass pass)
{
    PassProgram* p = &pass_programs[pass];
    if (p->program) return p;
    static const char* const attributes[] = {"corner"};
    p->program = link(PASS_VERTEX, PRECISION + std::string(PASS_FRAGMENTS[pass]), attributes, 1);
    p->size = es2.GetUniformLocation(p->program, "size");
    p->picture = es2.GetUniformLocation(p->program, "picture");
    p->colour = es2.GetUniformLocation(p->program, "colour");
    return p;
}

void forget_programs()
{
    // Only the slots are cleared, without deleting the programs: in a new context the old numbers
    // could belong to other objects.
    for (auto& row : run_programs)
        for (RunProgram& p : row) p = {};
    for (PassProgram& p : pass_programs) p = {};
}
