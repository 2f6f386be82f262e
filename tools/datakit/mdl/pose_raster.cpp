/*
 * Renders one frame of a model into a rectangle of an RGB picture, entirely in software. draw_pose
 * builds a view basis, fills the background, then projects and lights the corners of each triangle
 * and hands them to draw_triangle, which tests depth, samples the skin and writes pixels. The
 * Panel carries the target rectangle and its depth buffer through these steps; positions stay
 * local to the panel until left and top are added at the pixel write. draw_skin_layout is a
 * separate entry point that traces the texture triangles on a copy of the skin.
 */
#include "datakit/mdl/pose_raster.h"

#include "datakit/mdl/mdl_reader.h"
#include "datakit/mdl/normal_table.h"

#include <algorithm>
#include <cmath>
#include <vector>

struct ScreenPoint {
    float x, y, depth;
};

struct ViewBasis {
    Vec3 right, up, forward;
};

// Crossing with the z axis keeps right level, so z points up in the picture: looking along (0, 1,
// 0) gives right (1, 0, 0) and up (0, 0, 1). The direction must not be vertical, since right and
// up would both come out as zero vectors.
static ViewBasis view_basis(Vec3 toward)
{
    Vec3 forward = normalized(toward);
    Vec3 right = normalized(cross(forward, {0.0f, 0.0f, 1.0f}));
    return {right, cross(right, forward), forward};
}

// There is no bounds check, so the caller must pass a position inside the picture. The clamp
// matters because lit colours can pass 255: a texel of 255 at light 1.15 gives 293.
static void put_pixel(RgbImage* picture, int x, int y, float r, float g, float b)
{
    unsigned char* p = &picture->rgb[(static_cast<size_t>(y) * picture->width + x) * 3];
    p[0] = static_cast<unsigned char>(std::clamp(r, 0.0f, 255.0f));
    p[1] = static_cast<unsigned char>(std::clamp(g, 0.0f, 255.0f));
    p[2] = static_cast<unsigned char>(std::clamp(b, 0.0f, 255.0f));
}

// Coordinates outside 0 to 1 wrap around. The remainder of a negative number is negative in C++,
// hence the added size: u = -0.25 on a skin 64 wide gives -16, then 48.
static const unsigned char* texel(const RgbImage& skin, float u, float v)
{
    int x = static_cast<int>(std::floor(u * static_cast<float>(skin.width))) % skin.width;
    int y = static_cast<int>(std::floor(v * static_cast<float>(skin.height))) % skin.height;
    if (x < 0) x += skin.width;
    if (y < 0) y += skin.height;
    return &skin.rgb[(static_cast<size_t>(y) * skin.width + x) * 3];
}

struct Panel {
    RgbImage* picture;
    int left, top, width, height;
    // One entry per panel pixel, row by row; a smaller value is nearer to the viewer.
    std::vector<float> depth;
};

// Covers the whole panel without clipping, so the panel must lie inside the picture.
static void fill_background(Panel* panel, float ground_y)
{
    for (int y = 0; y < panel->height; ++y)
        for (int x = 0; x < panel->width; ++x) {
            float shade = static_cast<float>(y) > ground_y ? 70.0f : 40.0f + 20.0f * static_cast<float>(y) / static_cast<float>(panel->height);
            put_pixel(panel->picture, panel->left + x, panel->top + y, shade, shade, shade + 8.0f);
        }
}

static void draw_triangle(Panel* panel, const ScreenPoint p[3], const float uv[3][2], const float light[3],
                          const RgbImage& skin)
{
    // Twice the signed area. Because y grows downwards, corners running clockwise on screen give a
    // positive value: (0,0), (1,0), (0,1) gives 1. Rejecting zero too keeps the divisions below
    // defined.
    float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    if (area <= 0.0f) return;  // the demo draws faces clockwise from the viewer only
    // The bounding box is cut to the panel, so a triangle wholly outside it leaves the loops
    // empty.
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    int x1 = std::min(panel->width - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    int y1 = std::min(panel->height - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // Each weight is the share of the area opposite its corner; a negative one means the
            // pixel centre lies outside.
            float w0 = ((p[1].x - px) * (p[2].y - py) - (p[2].x - px) * (p[1].y - py)) / area;
            float w1 = ((p[2].x - px) * (p[0].y - py) - (p[0].x - px) * (p[2].y - py)) / area;
            float w2 = 1.0f - w0 - w1;
            if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
            float depth = w0 * p[0].depth + w1 * p[1].depth + w2 * p[2].depth;
            float& kept = panel->depth[static_cast<size_t>(y) * panel->width + x];
            // On equal depth the triangle drawn first keeps the pixel.
            if (depth >= kept) continue;
            kept = depth;
            const unsigned char* t = texel(skin, w0 * uv[0][0] + w1 * uv[1][0] + w2 * uv[2][0],
                                           w0 * uv[0][1] + w1 * uv[1][1] + w2 * uv[2][1]);
            float l = w0 * light[0] + w1 * light[1] + w2 * light[2];
            put_pixel(panel->picture, panel->left + x, panel->top + y, t[0] * l, t[1] * l, t[2] * l);
        }
}

void draw_pose(RgbImage* picture, int left, int top, int width, int height, const MdlContents& model,
               const RgbImage& skin, int frame, const PoseView& view)
{
    Panel panel = {picture, left, top, width, height, std::vector<float>(static_cast<size_t>(width) * height, 1e30f)};
    ViewBasis basis = view_basis(view.toward);
    // A parallel projection: nothing is divided by depth, which is why draw_triangle may blend
    // depth and texture coordinates linearly. At 4 pixels per unit, a point 10 units above the
    // centre lands 40 rows above the panel's middle.
    auto project = [&](Vec3 p) {
        Vec3 d = p - view.centre;
        return ScreenPoint{static_cast<float>(width) * 0.5f + dot(d, basis.right) * view.pixels_per_unit,
                           static_cast<float>(height) * 0.5f - dot(d, basis.up) * view.pixels_per_unit, dot(d, basis.forward)};
    };
    // The ground line is the row where the point at height zero below or above the view centre
    // lands.
    fill_background(&panel, project({view.centre.x, view.centre.y, 0.0f}).y);
    Vec3 sun = normalized({0.6f, -0.5f, 0.8f});
    const std::vector<Vec3>& directions = normal_directions();
    for (const MdlTriangle& t : model.triangles) {
        Vec3 corner[3];
        ScreenPoint screen[3];
        float uv[3][2], light[3];
        for (int i = 0; i < 3; ++i) {
            corner[i] = frame_position(model, frame, t.v[i]);
            screen[i] = project(corner[i]);
            const MdlCoord& c = model.coords[t.v[i]];
            uv[i][0] = (static_cast<float>(c.s) + 0.5f) * view.u_factor / static_cast<float>(model.skin_width);
            uv[i][1] = (static_cast<float>(c.t) + 0.5f) / static_cast<float>(model.skin_height);
            // Packed vertices lie frame after frame: with 100 vertices, vertex 7 of frame 2 is
            // entry 207. The frame and the stored normal index must already be in range.
            Vec3 normal = directions[model.packed[static_cast<size_t>(frame) * model.vertex_count + t.v[i]].normal];
            // Runs from 0.45 facing away from the sun to 1.15 facing it.
            light[i] = 0.45f + 0.7f * std::max(0.0f, dot(normal, sun));
        }
        draw_triangle(&panel, screen, uv, light, skin);
    }
}

static void draw_line(RgbImage* picture, float x0, float y0, float x1, float y1)
{
    // Adding one keeps the step count above zero even when both ends coincide, and keeps
    // neighbouring samples less than a pixel apart.
    int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        int x = static_cast<int>(x0 + (x1 - x0) * t), y = static_cast<int>(y0 + (y1 - y0) * t);
        if (x >= 0 && y >= 0 && x < picture->width && y < picture->height) put_pixel(picture, x, y, 255, 255, 0);
    }
}

// Unlike texel, this does not wrap: with a factor of 2, s = 150 is drawn at column 300, and
// draw_line skips what falls outside the skin.
RgbImage draw_skin_layout(const MdlContents& model, const RgbImage& skin, float u_factor)
{
    RgbImage picture = skin;
    for (const MdlTriangle& t : model.triangles)
        for (int i = 0; i < 3; ++i) {
            const MdlCoord& a = model.coords[t.v[i]];
            const MdlCoord& b = model.coords[t.v[(i + 1) % 3]];
            draw_line(&picture, static_cast<float>(a.s) * u_factor, static_cast<float>(a.t),
                      static_cast<float>(b.s) * u_factor, static_cast<float>(b.t));
        }
    return picture;
}
