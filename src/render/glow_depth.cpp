/*
 * Predicts what each glow and flare sprite does to the depth buffer at a sorted list of probe
 * pixels. begin_glow_track gathers those pixels and reads them once; track_glow and
 * track_overwrite then project a sprite to a rectangle and a depth, test it against the listed
 * pixels near it and record its writes. The tests answer yes, no or unsure, and one unsure answer
 * makes the call return false before it writes, after which the caller has to refresh the track
 * from the real buffer. The vectors pixels, depth, writer_z and drawable run in parallel, one
 * index per pixel.
 */
#include "render/glow_depth.h"

#include "draw/draw.h"
#include "render/face_batch.h"
#include "render/glow_pass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

GlowProbeMode glow_probe_mode = GLOW_PROBES_TRACKED;

// How close (in pixels, and in steps of the 24-bit depth) an edge or a depth
// may come before the processor's answer could differ from the rasteriser's.
static const float EDGE_MARGIN = 1.0f / 32.0f;
static const int DEPTH_MARGIN = 2;
static const double DEPTH_STEPS = 16777215.0;

// For a size of 640, 0.5 gives pixel 320, and 1 gives 640, which is cut to 639. The cast truncates
// toward zero, so t must have passed probe_on_viewport first.
int probe_pixel(float t, int size) { return std::min(static_cast<int>(t * static_cast<float>(size)), size - 1); }

bool probe_on_viewport(float x, float y, int width, int height)
{
    // A NaN or infinite coordinate, as a division by a zero w can give, fails these comparisons
    // and counts as off the viewport.
    return x >= 0.0f && x <= 1.0f && y >= 0.0f && y <= 1.0f && width > 0 && height > 0;
}

GlowProbes glow_probes(vec3 p, float s, const float m[16])
{
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    const float xn = (m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12]) / w;
    const float yn = (m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13]) / w;
    // The left edge is divided by the centre's w, which holds only while w does not vary with x.
    // With m[0] and w positive d is negative, so probe 1 lies right of the centre and probe 2
    // left. A half-width of 0.46 in clip units, 0.23 of the viewport, gives d = -0.2.
    const float d = ((m[0] * (p.x - s) + m[4] * p.y + m[8] * p.z + m[12]) / w - xn) / 2.3f;
    const float sx = xn / 2.0f + 0.5f, sy = yn / 2.0f + 0.5f;
    return {{sx, sx - d, sx + d, sx, sx}, {sy, sy, sy, sy - d, sy + d}};
}

bool light_has_glow(const Light* light)
{
    // Has to agree with the test draw_light makes before it draws a glow: a glow left out here
    // would have no tracked pixels of its own, and untracked probes read 0 before and after, which
    // counts as hidden.
    return light->glow_size > 0.0f && light->intensity != 0.0f && glow_colour_index(light->color) > 0;
}

// Sprites are flat and face the viewer only when depth and w do not vary
// across them and x and y do not mix: true of every camera projection here.
static bool flat_sprites(const float m[16])
{
    // The sums in footprint leave out these six entries, so they must be zero for its rectangle
    // and depth to hold.
    return m[1] == 0.0f && m[2] == 0.0f && m[3] == 0.0f && m[4] == 0.0f && m[6] == 0.0f && m[7] == 0.0f;
}

static int pixel_index(const GlowDepthTrack* track, float x, float y)
{
    if (!probe_on_viewport(x, y, track->width, track->height)) return -1;
    return probe_pixel(y, track->height) * track->width + probe_pixel(x, track->width);
}

static std::vector<int> probe_pixels(const Light* lights, int count, const float m[16], const GlowDepthTrack* track)
{
    std::vector<int> pixels;
    for (int i = 0; i < count; ++i) {
        if (!light_has_glow(&lights[i])) continue;
        GlowProbes probes = glow_probes(lights[i].position, lights[i].glow_size, m);
        for (int k = 0; k < GLOW_PROBE_COUNT; ++k) {
            int pixel = pixel_index(track, probes.x[k], probes.y[k]);
            if (pixel >= 0) pixels.push_back(pixel);
        }
    }
    // The binary searches in candidates and tracked_index need ascending order, and glows that
    // share a pixel must share one entry.
    std::sort(pixels.begin(), pixels.end());
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
    return pixels;
}

// The stencil test as it stands decides where sprites may draw.
static bool stencil_passes(DrawCompare function, int reference, unsigned mask, unsigned char value)
{
    // The mask applies to both sides and the reference stands on the left: with reference 1 and
    // mask 0x0F, a stored 0x13 counts as 3 and passes DRAW_LESS.
    const unsigned r = static_cast<unsigned>(reference) & mask, v = value & mask;
    switch (function) {
    case DRAW_NEVER: return false;
    case DRAW_LESS: return r < v;
    case DRAW_LEQUAL: return r <= v;
    case DRAW_GREATER: return r > v;
    case DRAW_GEQUAL: return r >= v;
    case DRAW_EQUAL: return r == v;
    case DRAW_NOTEQUAL: return r != v;
    case DRAW_ALWAYS: return true;
    }
    return true;
}

// Needs at least one tracked pixel, which both callers check: with none, the bounds keep their
// inverted starting values and the box gets a negative width.
static void read_tracked(GlowDepthTrack* track)
{
    // Triangles still waiting in the batch have to reach the depth buffer before it is read.
    flush_batch();
    const int w = track->width;
    int left = w, right = -1, bottom = track->height, top = -1;
    for (int pixel : track->pixels) {
        left = std::min(left, pixel % w), right = std::max(right, pixel % w);
        bottom = std::min(bottom, pixel / w), top = std::max(top, pixel / w);
    }
    const int bw = right - left + 1, bh = top - bottom + 1;
    // One box around all the tracked pixels costs a single wait for the rasteriser, at the price
    // of also fetching the pixels between them.
    std::vector<float> depths(static_cast<size_t>(bw) * static_cast<size_t>(bh));
    ++depth_readbacks;
    draw_read_depth(left, bottom, bw, bh, depths.data());
    std::vector<unsigned char> stencil;
    const DrawState* state = draw_state();
    if (state->stencil_test) {
        stencil.resize(depths.size());
        draw_read_stencil(left, bottom, bw, bh, stencil.data());
    }
    for (size_t i = 0; i < track->pixels.size(); ++i) {
        const int pixel = track->pixels[i];
        // With w = 100, left = 3, bottom = 1 and bw = 10, pixel 205 is column 5 of row 2 and sits
        // at (2 - 1) * 10 + 2 = 12 in the box.
        const size_t at = static_cast<size_t>((pixel / w - bottom) * bw + (pixel % w - left));
        const uint32_t value = static_cast<uint32_t>(std::lround(static_cast<double>(depths[at]) * DEPTH_STEPS));
        // Compared before the new value is stored: a changed depth means the recorded writer no
        // longer explains it, while an unchanged one keeps its writer, so sprites at that view z
        // can still be matched exactly.
        if (value != track->depth[i]) track->writer_z[i] = NAN;
        track->depth[i] = value;
        track->drawable[i] = stencil.empty() || stencil_passes(state->stencil_function, state->stencil_reference, state->stencil_mask, stencil[at]);
    }
}

void begin_glow_track(GlowDepthTrack* track, const Light* lights, int count, const float m[16], int width,
                      int height)
{
    track->width = width;
    track->height = height;
    // Stored even when the track is not exact, because draw_glow places its probes with this
    // matrix in either case.
    std::memcpy(track->m, m, sizeof track->m);
    track->exact = glow_probe_mode == GLOW_PROBES_TRACKED && flat_sprites(m) && width > 0 && height > 0;
    if (!track->exact) return;
    track->pixels = probe_pixels(lights, count, m, track);
    track->depth.assign(track->pixels.size(), 0);
    // NaN equals nothing, so a depth that came from the scene is judged by its value alone in
    // passes_depth.
    track->writer_z.assign(track->pixels.size(), NAN);
    track->drawable.assign(track->pixels.size(), 1);
    if (!track->pixels.empty()) read_tracked(track);
}

void refresh_glow_track(GlowDepthTrack* track)
{
    if (track->exact && !track->pixels.empty()) read_tracked(track);
}

enum Answer { NO, YES, UNSURE };

// Where a sprite lands: its window rectangle and its 24-bit depth, the
// way OpenGL's fixed pipeline computes them.
struct SpriteFootprint {
    Answer drawn;       // not clipped away by the near or far plane
    float x0, x1, y0, y1;
    uint32_t depth;
    float z;
};

// The returned rectangle and depth mean something only when drawn is YES; a clipped sprite comes
// back with them still zero.
static SpriteFootprint footprint(const GlowDepthTrack* track, vec3 c, float s, float h)
{
    const float* m = track->m;
    SpriteFootprint f = {};
    f.z = c.z;
    const float zc = m[10] * c.z + m[14];
    const float wc = m[11] * c.z + m[15];
    // Scaled with wc to match float rounding: at wc = 2 a depth within 0.000001 of a clip plane is
    // too close to call.
    const float margin = 5e-7f * std::fabs(wc);
    if (!(wc > 0.0f) || zc < -wc - margin || zc > wc + margin) {
        f.drawn = wc > 0.0f && std::fabs(std::fabs(zc) - wc) <= margin ? UNSURE : NO;
        return f;
    }
    f.drawn = std::fabs(std::fabs(zc) - wc) <= margin ? UNSURE : YES;
    const float inverse = 1.0f / wc;
    // From -1..1 to 0..1: zc = 1 and wc = 2 give 0.75, stored as 12582911 of 16777215 steps.
    const float zw = zc * inverse * 0.5f + 0.5f;
    f.depth = static_cast<uint32_t>(std::lround(static_cast<double>(zw) * DEPTH_STEPS));
    const float half_w = 0.5f * static_cast<float>(track->width), half_h = 0.5f * static_cast<float>(track->height);
    const float xa = (m[0] * (c.x - s) + m[8] * c.z + m[12]) * inverse * half_w + half_w;
    const float xb = (m[0] * (c.x + s) + m[8] * c.z + m[12]) * inverse * half_w + half_w;
    const float ya = (m[5] * (c.y - h) + m[9] * c.z + m[13]) * inverse * half_h + half_h;
    const float yb = (m[5] * (c.y + h) + m[9] * c.z + m[13]) * inverse * half_h + half_h;
    // A projection that mirrors an axis swaps the two edges, and inside needs low before high.
    f.x0 = std::min(xa, xb), f.x1 = std::max(xa, xb);
    f.y0 = std::min(ya, yb), f.y1 = std::max(ya, yb);
    return f;
}

// For edges 10 and 12 a centre at 10.5 is in and one at 9.5 is out; with the low edge at 10.49 the
// centre at 10.5 is unsure.
static Answer inside(float centre, float low, float high)
{
    if (centre > low + EDGE_MARGIN && centre < high - EDGE_MARGIN) return YES;
    if (centre < low - EDGE_MARGIN || centre > high + EDGE_MARGIN) return NO;
    return UNSURE;
}

static Answer covers(const GlowDepthTrack* track, const SpriteFootprint& f, size_t i)
{
    const int pixel = track->pixels[i];
    const Answer x = inside(static_cast<float>(pixel % track->width) + 0.5f, f.x0, f.x1);
    const Answer y = inside(static_cast<float>(pixel / track->width) + 0.5f, f.y0, f.y1);
    // A clear miss on one axis settles it even if the other is unsure, and a pixel the stencil
    // test rejects gets no depth write.
    if (x == NO || y == NO || !track->drawable[i]) return NO;
    return x == YES && y == YES ? YES : UNSURE;
}

// The tracked pixels a footprint may touch, as a range of indices.
static void candidates(const GlowDepthTrack* track, const SpriteFootprint& f, size_t* first, size_t* last)
{
    // Narrows by rows only, one spare row each side, and leaves columns to covers. At w = 100,
    // rows 2 to 4 are the keys 200 to 499; last is one past the end, and a sprite wholly above or
    // below the viewport gets an empty range.
    const int w = track->width;
    const int row0 = std::max(0, static_cast<int>(std::floor(f.y0)) - 1);
    const int row1 = std::min(track->height - 1, static_cast<int>(std::ceil(f.y1)) + 1);
    *first = static_cast<size_t>(std::lower_bound(track->pixels.begin(), track->pixels.end(), row0 * w) -
                                 track->pixels.begin());
    *last = static_cast<size_t>(std::upper_bound(track->pixels.begin(), track->pixels.end(), row1 * w + w - 1) -
                                track->pixels.begin());
}

// Whether the sprite's depth passes "less or equal" against what is there:
// sprites at the same view depth write the same value; other values are
// trusted only when they are clearly apart.
static Answer passes_depth(const GlowDepthTrack* track, const SpriteFootprint& f, size_t i)
{
    if (track->writer_z[i] == f.z) return YES;
    // Signed and wide, since unsigned subtraction would wrap when the sprite is farther. Against a
    // stored 1000, a sprite at 997 passes, one at 998 is unsure and one at 1003 fails.
    const long long gap = static_cast<long long>(track->depth[i]) - static_cast<long long>(f.depth);
    if (gap > DEPTH_MARGIN) return YES;
    if (gap < -DEPTH_MARGIN) return NO;
    return UNSURE;
}

static void write(GlowDepthTrack* track, const SpriteFootprint& f, size_t i)
{
    track->depth[i] = f.depth;
    track->writer_z[i] = f.z;
}

static int tracked_index(const GlowDepthTrack* track, int pixel)
{
    auto at = std::lower_bound(track->pixels.begin(), track->pixels.end(), pixel);
    return at != track->pixels.end() && *at == pixel ? static_cast<int>(at - track->pixels.begin()) : -1;
}

void tracked_probe_values(const GlowDepthTrack* track, const GlowProbes* probes, uint32_t out[GLOW_PROBE_COUNT])
{
    for (int k = 0; k < GLOW_PROBE_COUNT; ++k) {
        // A probe off the viewport arrives as -1, which is never in the list, and so ends up as 0.
        int index = tracked_index(track, pixel_index(track, probes->x[k], probes->y[k]));
        out[k] = index >= 0 ? track->depth[static_cast<size_t>(index)] : 0;
    }
}

bool track_glow(GlowDepthTrack* track, const GlowProbes* probes, vec3 centre, float s, float h,
                uint32_t before[GLOW_PROBE_COUNT], uint32_t after[GLOW_PROBE_COUNT])
{
    const SpriteFootprint f = footprint(track, centre, s, h);
    if (f.drawn == UNSURE) return false;
    // Writes are only collected until every candidate is settled; applying them in the loop would
    // leave a half-updated track behind a false return.
    std::vector<size_t> written;
    if (f.drawn == YES) {
        size_t first, last;
        candidates(track, f, &first, &last);
        for (size_t i = first; i < last; ++i) {
            const Answer cover = covers(track, f, i);
            if (cover == NO) continue;
            const Answer depth = passes_depth(track, f, i);
            if (cover == UNSURE || depth == UNSURE) return false;
            if (depth == YES) written.push_back(i);
        }
    }
    // The order matters: before must be taken ahead of the writes. A sprite clipped away writes
    // nothing, and one that writes an equal depth changes nothing, so in both cases the probes
    // match and count as hidden.
    tracked_probe_values(track, probes, before);
    for (size_t i : written) write(track, f, i);
    tracked_probe_values(track, probes, after);
    return true;
}

bool track_overwrite(GlowDepthTrack* track, vec3 centre, float s, float h)
{
    const SpriteFootprint f = footprint(track, centre, s, h);
    if (f.drawn == UNSURE) return false;
    // Clipping still applies with the depth test off: the sprite leaves no depth, and the track is
    // already right.
    if (f.drawn == NO) return true;
    size_t first, last;
    candidates(track, f, &first, &last);
    std::vector<size_t> written;
    for (size_t i = first; i < last; ++i) {
        // Coverage alone decides here, and passes_depth is not asked. The depths written below are
        // what later glows are tested against.
        const Answer cover = covers(track, f, i);
        if (cover == UNSURE) return false;
        if (cover == YES) written.push_back(i);
    }
    for (size_t i : written) write(track, f, i);
    return true;
}
