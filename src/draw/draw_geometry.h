// Primitives drawn with the wanted state: vertex runs, fans and quads. Every
// vertex carries its position, colour and texture coordinate.
#pragma once

struct DrawVertex {
    float x, y, z;
    float r, g, b, a;
    float u, v;
};

enum DrawPrimitive {
    DRAW_TRIANGLES,
    DRAW_LINES,
    DRAW_TRIANGLE_FAN,
    DRAW_POLYGON,  // convex, split as a fan from its first corner
    DRAW_QUADS,    // four corners each, split as 0 1 3 and 1 2 3
};

void draw_vertices(DrawPrimitive primitive, const DrawVertex* vertices, int count);
// Four corners in order around the quad, drawn as the polygon 0 1 2 3
// (triangles 0 1 2 and 0 2 3).
void draw_quad(const DrawVertex corners[4]);
// The corners of the rectangle xy = {x0, y0, x1, y1} at depth z in one
// colour, texture coordinates uv = {u0, v0, u1, v1}, in the order (x0, y0),
// (x1, y0), (x1, y1), (x0, y1).
void draw_rectangle_corners(DrawVertex corners[4], const float xy[4], float z, const float uv[4],
                            const float colour[4]);
// draw_quad of those corners.
void draw_rectangle(const float xy[4], float z, const float uv[4], const float colour[4]);
// draw_rectangle over the whole viewport (-1 -1 to 1 1 at depth 0) while
// the matrices are identities; uv may be null (all 0).
void draw_screen_rectangle(const float uv[4], const float colour[4]);
// The colour and texture coordinate of the last vertex drawn, (1 1 1 1) and
// (0 0) before any.
const float* draw_last_colour();
const float* draw_last_uv();
// Makes these the last colour and texture coordinate, as if a vertex of
// them had been drawn last.
void draw_set_last(const float colour[4], const float uv[2]);
