// The drawing state: one cache of everything a draw depends on. Setters
// only write the wanted state; a draw, clear, read-back or copy first sends
// the backend the pieces that differ from what it was last told, so a
// state set twice reaches the driver once and a state changed after a draw
// reaches it before the next one.
#pragma once

enum DrawFactor {
    DRAW_ZERO,
    DRAW_ONE,
    DRAW_SRC_ALPHA,
    DRAW_ONE_MINUS_SRC_ALPHA,
    DRAW_ONE_MINUS_SRC_COLOR,
};

// Depth and stencil comparisons.
enum DrawCompare {
    DRAW_NEVER,
    DRAW_LESS,
    DRAW_EQUAL,
    DRAW_LEQUAL,
    DRAW_GREATER,
    DRAW_NOTEQUAL,
    DRAW_GEQUAL,
    DRAW_ALWAYS,
};

// What a fragment does to the stencil buffer (on stencil fail, depth fail
// and pass alike).
enum DrawStencilAction {
    DRAW_STENCIL_KEEP,
    DRAW_STENCIL_REPLACE,
};

// How a texel meets the vertex colour Cf: modulate Cf Ct; blend
// Cf (1 - Ct) + Cc Ct with the texture colour Cc; replace Ct.
enum DrawTextureMode {
    DRAW_MODULATE,
    DRAW_TEXTURE_BLEND,
    DRAW_TEXTURE_REPLACE,
};

struct DrawState {
    bool blend;
    DrawFactor source, destination;
    bool depth_test;
    DrawCompare depth_function;
    bool depth_writes;
    bool stencil_test;
    DrawCompare stencil_function;
    int stencil_reference;
    unsigned stencil_mask;
    DrawStencilAction stencil_action;
    bool scissor_test;
    int scissor[4];        // x, y, width, height
    bool colour_writes;
    bool smooth_polygons;  // antialiased polygon edges where the driver has them
    bool texturing;
    int texture;           // bound texture id, -1 before one is known
    DrawTextureMode texture_mode;
    float texture_colour[4];
    bool fog;              // exponential squared
    float fog_density;
    float fog_colour[4];
    float projection[16];  // column order
    float modelview[16];
    int viewport[4];       // x, y, width, height; width 0 before one is known
};

// One bit per piece of state the backend is told separately.
enum DrawStateBit : unsigned {
    DRAW_BIT_BLEND = 1u << 0,            // blend on or off
    DRAW_BIT_BLEND_FACTORS = 1u << 1,
    DRAW_BIT_DEPTH_TEST = 1u << 2,
    DRAW_BIT_DEPTH_FUNCTION = 1u << 3,
    DRAW_BIT_DEPTH_WRITES = 1u << 4,
    DRAW_BIT_STENCIL_TEST = 1u << 5,
    DRAW_BIT_STENCIL_FUNCTION = 1u << 6, // function, reference and mask
    DRAW_BIT_STENCIL_ACTION = 1u << 7,
    DRAW_BIT_SCISSOR_TEST = 1u << 8,
    DRAW_BIT_SCISSOR_BOX = 1u << 9,
    DRAW_BIT_COLOUR_WRITES = 1u << 10,
    DRAW_BIT_SMOOTH_POLYGONS = 1u << 11,
    DRAW_BIT_TEXTURING = 1u << 12,
    DRAW_BIT_TEXTURE = 1u << 13,         // the bound texture
    DRAW_BIT_TEXTURE_MODE = 1u << 14,
    DRAW_BIT_TEXTURE_COLOUR = 1u << 15,
    DRAW_BIT_FOG = 1u << 16,             // fog on or off
    DRAW_BIT_FOG_DENSITY = 1u << 17,
    DRAW_BIT_FOG_COLOUR = 1u << 18,
    DRAW_BIT_PROJECTION = 1u << 19,
    DRAW_BIT_MODELVIEW = 1u << 20,
    DRAW_BIT_VIEWPORT = 1u << 21,
    DRAW_ALL_BITS = (1u << 22) - 1,
};

// The state every frame starts from: depth test with less-or-equal and
// depth writes, alpha blending (source alpha, one minus source alpha),
// texturing with modulate, no fog, stencil or scissor test, all colour
// channels written, identity matrices. Sends all of it to the backend; the
// bound texture and the viewport stay as they are.
void draw_reset_state();
// The state the next draw uses.
const DrawState* draw_state();
// Replaces the whole wanted state (to put back one saved from draw_state).
void draw_set_state(const DrawState* state);
// Sends the pieces of the wanted state that differ from the backend's;
// draws, clears, read-backs and copies call it themselves.
void draw_apply_state();

void draw_set_blend(bool on);
void draw_set_blend_factors(DrawFactor source, DrawFactor destination);
void draw_set_depth_test(bool on);
void draw_set_depth_function(DrawCompare function);
void draw_set_depth_writes(bool on);
void draw_set_stencil_test(bool on);
void draw_set_stencil_function(DrawCompare function, int reference, unsigned mask);
void draw_set_stencil_action(DrawStencilAction action);
void draw_set_scissor_test(bool on);
void draw_set_scissor_box(int x, int y, int width, int height);
void draw_set_colour_writes(bool on);
void draw_set_smooth_polygons(bool on);
void draw_set_texturing(bool on);
void draw_bind_texture(int id);
void draw_set_texture_mode(DrawTextureMode mode);
void draw_set_texture_colour(const float colour[4]);
void draw_set_fog(bool on);
void draw_set_fog_density(float density);
void draw_set_fog_colour(const float colour[4]);
void draw_set_projection(const float m[16]);
void draw_set_modelview(const float m[16]);
void draw_set_viewport(int x, int y, int width, int height);

// The identity matrix, column order.
void draw_identity(float m[16]);
// An orthographic projection of the box, as the fixed-function pipeline
// builds it.
void draw_ortho(float m[16], float left, float right, float bottom, float top, float near, float far);
