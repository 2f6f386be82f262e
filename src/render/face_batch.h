// Triangles and lines collected into client-side vertex arrays and drawn
// as one primitive of array elements per run of consecutive triangles that
// share their state. Each piece of state goes to OpenGL only when it changes: every
// change makes the driver validate and hand over what it has queued.
//
// Two streams. The base stream keeps the order in which primitives came.
// Follow passes (additive passes drawn over a face that was just drawn: a
// highlight, an overlay, a light pass) wait in streams of their own, one
// per state, and are drawn after the base primitives queued before them, as
// long as that gives the same picture: their faces' base passes replaced
// what was below them (opaque, depth written) or only added to it (no depth
// written), and no later base pass did anything else to a pixel of theirs.
#pragma once

#include "draw/draw.h"
#include "render/footprint.h"
#include "scene/scene.h"

// The state a primitive is drawn with. Everything else is the default
// state of a render.
struct BatchState {
    int texture;                  // -1: texturing off; -2: on, whatever is bound
    DrawFactor source, destination; // blend function
    bool depth_writes;
    bool depth_always;            // depth function always instead of the render's
    bool texture_blend;           // the blend texture mode instead of modulate
    float blend_colour[3];        // its environment colour
    bool black_fog;               // fog toward black (the fog colour otherwise)
    bool lines;                   // GL_LINES instead of GL_TRIANGLES
};

typedef DrawVertex BatchVertex;

// How a base pass changes what lies below it, for the follow passes.
enum BaseKind {
    BASE_REPLACE,  // opaque, writes depth: the colour below is gone
    BASE_ADD,      // adds to the colour below, writes no depth
    BASE_OTHER,    // anything else: its follow passes come right after it
};

// The default state of a render: texturing on, blend source alpha / one
// minus source alpha, depth writes on, the render's depth function,
// modulate.
BatchState default_batch_state(int texture);

// Starts collecting with the drawing state in force as the default state
// (any texture bound).
void begin_batch();
// Room for one primitive (3 vertices, or 2 for lines) of the base stream.
// Pending follow passes are drawn first when kind asks for it and where
// (null: anywhere) meets the face of one of them.
BatchVertex* batch_base(const BatchState* state, BaseKind kind, const Footprint* where = nullptr);
// True while follow passes wait: only then does a new base pass need its
// footprint, or when it brings follow passes of its own.
bool batch_follows_waiting();
// Room for one triangle of a follow pass of the face whose base pass was
// the last one given.
BatchVertex* batch_follow(const BatchState* state);
// Draws everything collected so far.
void flush_batch();
// Draws the rest and leaves the default state behind (the last texture
// used stays bound).
void end_batch();
