/*
 * Gathers faces that share a drawing state into runs, so that one draw call covers many. Base
 * passes fill one open run, drawn when the state changes, while follow passes collect in one run
 * per state and wait. A new base pass that could change the picture under waiting follow passes
 * forces them out first; a grid of window cells finds those overlaps. The order is begin_batch,
 * then for each face batch_base and its batch_follow calls, then end_batch, with each returned
 * block of vertices filled before the next call.
 */
#include "render/face_batch.h"

#include "render/faces.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

BatchState default_batch_state(int texture)
{
    return {texture, DRAW_SRC_ALPHA, DRAW_ONE_MINUS_SRC_ALPHA, true, false, false, {0.0f, 0.0f, 0.0f}, false, false};
}

static bool same_state(const BatchState& a, const BatchState& b)
{
    // Colours are compared exactly. A field added to BatchState must be compared here too, or
    // faces that need different states would share a run.
    return a.texture == b.texture && a.source == b.source && a.destination == b.destination &&
           a.depth_writes == b.depth_writes && a.depth_always == b.depth_always &&
           a.texture_blend == b.texture_blend && a.blend_colour[0] == b.blend_colour[0] &&
           a.blend_colour[1] == b.blend_colour[1] && a.blend_colour[2] == b.blend_colour[2] &&
           a.black_fog == b.black_fog && a.lines == b.lines;
}

// The vertices of one draw call: two for each line or three for each triangle, all under the same
// state.
struct Run {
    BatchState state;
    std::vector<BatchVertex> vertices;
};

// The render's depth function and fog colour, from the drawing state at
// the batch's start.
static DrawCompare render_depth = DRAW_LEQUAL;
static float render_fog_colour[4];
static Run base;
static bool base_open = false;
// Only the first follows_used entries are live. The rest stay, emptied, so that their vertex
// storage is used again.
static std::vector<Run> follows;
static size_t follows_used = 0;
static bool follows_after_add = false;    // some follow a base pass that only added
static bool follows_after_other = false;  // some follow a base pass of another kind

// The faces whose follow passes wait, in a grid of cells of the window so
// that a new face meets only those near it.
enum { CELL_PIXELS = 32, GRID = 64, MAX_PENDING_FACES = 4096 };

struct PendingFace {
    Footprint where;
    BaseKind kind;
    unsigned seen;  // the search that last looked at it
};

static std::vector<PendingFace> pending;
// 64 cells of 32 pixels cover 2048 pixels each way; the border cells also take whatever lies
// outside. Each cell holds indices into pending, which stay valid when that vector grows.
static std::vector<std::vector<int>> cells(GRID * GRID);
static std::vector<int> used_cells;
static bool pending_anywhere = false;  // a waiting face of unknown footprint
static unsigned search = 0;
// The last base pass, until its first follow pass puts it among the waiting.
static Footprint last_where;
static BaseKind last_kind = BASE_OTHER;
static bool last_waiting = false;

static int cell_of(double pixels)
{
    // Pixel 100 falls in cell 3, -10 in cell 0 and 5000 in cell 63. Clamping keeps the order of
    // positions, so overlapping faces still share a cell.
    const double cell = std::floor(pixels / static_cast<double>(CELL_PIXELS));
    return cell < 0.0 ? 0 : cell >= static_cast<double>(GRID - 1) ? GRID - 1 : static_cast<int>(cell);
}

struct CellRange {
    int x0, x1, y0, y1;
};

static CellRange cells_under(const Footprint* f)
{
    // A face with no points on screen gets an empty range, so the loops over cells skip it.
    if (f->count == 0) return {0, -1, 0, -1};
    const auto [x0, x1] = std::minmax_element(f->x, f->x + f->count);
    const auto [y0, y1] = std::minmax_element(f->y, f->y + f->count);
    // One pixel is added on each side: points from 32 to 63 become 31 to 64 and cover cells 0 to
    // 2.
    return {cell_of(*x0 - 1.0), cell_of(*x1 + 1.0), cell_of(*y0 - 1.0), cell_of(*y1 + 1.0)};
}

static void add_waiting(const Footprint* where, BaseKind kind)
{
    follows_after_add = follows_after_add || kind == BASE_ADD;
    follows_after_other = follows_after_other || kind == BASE_OTHER;
    // A face that cannot be placed in the grid might be anywhere, so it makes must_draw_follows
    // stop trusting the search.
    if (!where->known) {
        pending_anywhere = true;
        return;
    }
    const int index = static_cast<int>(pending.size());
    pending.push_back({*where, kind, 0});
    const CellRange r = cells_under(where);
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) {
            std::vector<int>& cell = cells[static_cast<size_t>(y * GRID + x)];
            // A cell is listed once, when it gets its first face, so clear_waiting visits only the
            // cells in use and not all 4096.
            if (cell.empty()) used_cells.push_back(y * GRID + x);
            cell.push_back(index);
        }
}

// A new base pass of this kind over a waiting face of that kind changes
// what the waiting follow passes would be drawn over.
static bool changes_below(BaseKind waiting, BaseKind kind)
{
    // A replacing face writes depth, so the depth test settles its overlap with another one, and
    // added light sums the same in either order. An additive face writes no depth: a replacing
    // face behind it would cover it, and its late follow pass would then be added on top.
    return waiting == BASE_OTHER || kind == BASE_OTHER || (kind == BASE_REPLACE && waiting == BASE_ADD);
}

static bool meets_waiting(BaseKind kind, const Footprint* where)
{
    // A new number makes every waiting face count as unseen without resetting them; faces are
    // stored with 0, which the first search has already passed.
    ++search;
    const CellRange r = cells_under(where);
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x)
            for (int index : cells[static_cast<size_t>(y * GRID + x)]) {
                PendingFace& face = pending[static_cast<size_t>(index)];
                // A large face lies in many cells, but is tested once in each search.
                if (face.seen == search) continue;
                face.seen = search;
                // Sharing a cell only makes a face a candidate; the footprints themselves decide.
                if (changes_below(face.kind, kind) && !footprints_apart(&face.where, where)) return true;
            }
    return false;
}

static void clear_waiting()
{
    for (int cell : used_cells) cells[static_cast<size_t>(cell)].clear();
    used_cells.clear();
    pending.clear();
    pending_anywhere = false;
    follows_after_add = follows_after_other = false;
}

static void apply_environment(const BatchState& s)
{
    draw_set_texture_mode(s.texture_blend ? DRAW_TEXTURE_BLEND : DRAW_MODULATE);
    const float colour[4] = {s.blend_colour[0], s.blend_colour[1], s.blend_colour[2], 1.0f};
    const float none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const bool cleared = s.blend_colour[0] == 0.0f && s.blend_colour[1] == 0.0f && s.blend_colour[2] == 0.0f;
    // Without a blend colour the alpha is 0 too, the value clear_highlight sends when faces are
    // drawn one by one.
    draw_set_texture_colour(cleared ? none : colour);
}

static void apply_state(const BatchState& s)
{
    draw_set_texturing(s.texture != -1);
    // Texture -1 turns texturing off; a lower number leaves it on and keeps the texture already
    // bound.
    if (s.texture >= 0) draw_bind_texture(s.texture);
    draw_set_blend_factors(s.source, s.destination);
    draw_set_depth_writes(s.depth_writes);
    draw_set_depth_function(s.depth_always ? DRAW_ALWAYS : render_depth);
    apply_environment(s);
    const float black[4] = {0.0f, 0.0f, 0.0f, render_fog_colour[3]};
    // An added pass fogged toward the real colour would add that fog a second time; fogged toward
    // black it fades out.
    draw_set_fog_colour(s.black_fog ? black : render_fog_colour);
}

static void draw_run(const Run& run)
{
    if (run.vertices.empty()) return;
    apply_state(run.state);
    draw_vertices(run.state.lines ? DRAW_LINES : DRAW_TRIANGLES, run.vertices.data(),
                  static_cast<int>(run.vertices.size()));
    ++draws_total;
}

static void flush_base()
{
    if (base_open) draw_run(base);
    base.vertices.clear();
    base_open = false;
}

static void flush_follows()
{
    // The base run goes first because the follow passes are drawn over it, possibly over faces
    // still in that run.
    flush_base();
    for (size_t i = 0; i < follows_used; ++i) {
        draw_run(follows[i]);
        follows[i].vertices.clear();
    }
    follows_used = 0;
    clear_waiting();
}

void flush_batch() { flush_follows(); }

void begin_batch()
{
    // Depth function and fog colour are read once here, so the render must set them before the
    // batch begins; apply_state overwrites both later.
    const DrawState* state = draw_state();
    render_depth = state->depth_function;
    std::copy(state->fog_colour, state->fog_colour + 4, render_fog_colour);
    base.vertices.clear();
    base_open = false;
    follows_used = 0;
    clear_waiting();
    // No base pass has been made yet, so there is no face to put among the waiting.
    last_waiting = true;
}

// A base pass that does not only replace (or only add) would change what
// the waiting follow passes are drawn over, where it meets their faces.
static bool must_draw_follows(BaseKind kind, const Footprint* where)
{
    if (follows_used == 0) return false;
    // The kinds alone can rule out a conflict: additive faces over replacing or additive ones need
    // no search, nor do replacing faces while no additive one waits.
    if (!follows_after_other && kind != BASE_OTHER && !(kind == BASE_REPLACE && follows_after_add)) return false;
    // Without a footprint on both sides, or with 4096 or more faces waiting, the answer is to draw
    // rather than to search.
    if (!where || !where->known || pending_anywhere || pending.size() >= MAX_PENDING_FACES) return true;
    return meets_waiting(kind, where);
}

static BatchVertex* room(std::vector<BatchVertex>* vertices, size_t count)
{
    // Growing the vector can move its storage, so a pointer returned earlier for the same run may
    // no longer be valid.
    const size_t at = vertices->size();
    vertices->resize(at + count);
    return vertices->data() + at;
}

BatchVertex* batch_base(const BatchState* state, BaseKind kind, const Footprint* where)
{
    // The test comes before the new face is recorded, so it is compared only with earlier faces.
    if (must_draw_follows(kind, where)) flush_follows();
    last_kind = kind;
    last_waiting = false;
    if (where) last_where = *where;
    else last_where.known = false;
    // A change of state draws only the base run; the follow passes go on waiting.
    if (base_open && !same_state(base.state, *state)) flush_base();
    if (!base_open) {
        base.state = *state;
        base_open = true;
    }
    return room(&base.vertices, state->lines ? 2 : 3);
}

bool batch_follows_waiting() { return follows_used > 0; }

BatchVertex* batch_follow(const BatchState* state)
{
    // A face is entered at its first follow pass, so one without any costs no grid work, and one
    // with two is entered once.
    if (!last_waiting) add_waiting(&last_where, last_kind);
    last_waiting = true;
    // Passes of different faces with equal states merge, so runs are drawn in the order their
    // states first appeared, not face by face.
    for (size_t i = 0; i < follows_used; ++i)
        if (same_state(follows[i].state, *state)) return room(&follows[i].vertices, 3);
    if (follows_used == follows.size()) follows.emplace_back();
    Run& run = follows[follows_used++];
    run.state = *state;
    // Always three vertices: follow passes are triangles, and their states must leave lines false.
    return room(&run.vertices, 3);
}

void end_batch()
{
    flush_follows();
    // Texture -2 turns texturing on without binding anything, while blending, depth and fog go
    // back to what the render expects.
    apply_state(default_batch_state(-2));
}
