/*
 * Draws text boxes over the finished picture and holds a copy of one frame to show again during a
 * pause. The show_ calls only stamp a time; draw_player_overlay compares it with the clock each
 * time it runs, so the texts go away by themselves. Text and boxes share one 80 x 32 grid.
 * keep_paused_picture fills paused_picture, which draw_paused_picture reads; before the first copy
 * the result is a black window.
 */
#include "timeline/player_overlay.h"

#include "draw/draw.h"
#include "platform/clock.h"
#include "shell/player_keys.h"
#include "shell/preload.h"
#include "shell/settings.h"
#include "textures/font.h"
#include "textures/texture.h"
#include "timeline/playback.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The statistics' grid: 80 x 32 characters over the picture.
const int GRID_COLUMNS = 80;
const int GRID_ROWS = 32;
const uint32_t HELP_MS = 6000;
const uint32_t POSITION_MS = 2000;
const int HELP_KEY_WIDTH = 15;

struct Shown {
    bool on;
    uint32_t since;
};

Shown help_shown = {false, 0};
Shown position_shown = {false, 0};

struct PausedPicture {
    int texture = -1;
    int width = 0;          // the picture kept, in the corner of the texture
    int height = 0;
    int texture_width = 0;
    int texture_height = 0;
};

PausedPicture paused_picture;

bool still_shown(Shown* shown, uint32_t milliseconds)
{
    // The unsigned difference stays right when the millisecond counter wraps to 0. The text still
    // shows at exactly the limit and goes off past it.
    if (shown->on && platform_milliseconds() - shown->since > milliseconds) shown->on = false;
    return shown->on;
}

// Cells to device coordinates, -1 to 1: column 60 gives 60 / 40 - 1 = 0.5, and row 8 gives 1 - 8 /
// 16 = 0.5, as rows count from the top.
float grid_x(int column) { return static_cast<float>(column) / (GRID_COLUMNS / 2) - 1.0f; }
float grid_y(int row) { return 1.0f - static_cast<float>(row) / (GRID_ROWS / 2); }

// A dark box under the cells from (column, row), columns x rows of them.
void dark_box(int column, int row, int columns, int rows)
{
    const float xy[4] = {grid_x(column), grid_y(row + rows), grid_x(column + columns), grid_y(row)};
    const float uv[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const float shade[4] = {0.0f, 0.0f, 0.0f, 0.7f};
    draw_set_texturing(false);
    // The box must cover the picture whatever depth the scene left. Afterwards the depth function
    // and texturing are set to fixed values, not to what they were before.
    draw_set_depth_function(DRAW_ALWAYS);
    draw_rectangle(xy, 0.0f, uv, shade);
    draw_set_depth_function(DRAW_LEQUAL);
    draw_set_texturing(true);
}

void grid_line(const char* text, int column, int row) { draw_text(font_texture_base, text, column, row, GRID_COLUMNS, GRID_ROWS); }

// The keys in the lower-left corner.
void draw_key_help()
{
    // With 8 keys the text would start at row 22 and the box cover rows 21 to 30, which leaves the
    // last row free.
    const int top = GRID_ROWS - 2 - PLAYER_KEY_COUNT;
    dark_box(1, top - 1, 2 + HELP_KEY_WIDTH + 22, PLAYER_KEY_COUNT + 2);
    for (int i = 0; i < PLAYER_KEY_COUNT; ++i) {
        char text[64];
        std::snprintf(text, sizeof text, "%-*s%s", HELP_KEY_WIDTH, player_keys[i].keys, player_keys[i].action);
        grid_line(text, 2, top + i);
    }
}

// The demo second in the upper-right corner.
void draw_position()
{
    char text[40];
    std::snprintf(text, sizeof text, "%s%.1f s", playback_paused() ? "paused  " : "", playback_shown_time());
    const int length = static_cast<int>(std::strlen(text));
    // One blank cell stays on each side: "paused  12.3 s" has 14 characters, so the box starts at
    // column 64 and the text at 65.
    dark_box(GRID_COLUMNS - length - 2, 0, length + 2, 1);
    grid_line(text, GRID_COLUMNS - length - 1, 0);
}

// The wave section keeps its stencil test on from frame to frame: what is
// drawn here covers the screen wherever the stencil stands.
bool stencil_off()
{
    const bool on = draw_state()->stencil_test;
    draw_set_stencil_test(false);
    return on;
}

void stencil_back(bool on)
{
    if (on) draw_set_stencil_test(true);
}

int power_of_two_from(int n)
{
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

}  // namespace

void show_key_help() { help_shown = {true, platform_milliseconds()}; }
void show_position_for_a_while() { position_shown = {true, platform_milliseconds()}; }

void draw_player_overlay()
{
    const bool with_help = still_shown(&help_shown, HELP_MS);
    // A pause keeps the position up after its two seconds are over.
    const bool with_position = still_shown(&position_shown, POSITION_MS) || playback_paused();
    if (!with_help && !with_position) return;
    draw_set_viewport(0, 0, screen_width(), screen_height());
    const bool stencil = stencil_off();
    if (with_help) draw_key_help();
    if (with_position) draw_position();
    stencil_back(stencil);
}

void keep_paused_picture()
{
    const int width = screen_width(), height = screen_height();
    if (paused_picture.texture < 0) paused_picture.texture = next_texture_id("the paused picture");
    // Storage is made anew only when the window outgrows it in either direction. A 1280 x 720
    // window gets 2048 x 1024, and a smaller one later reuses that.
    if (width > paused_picture.texture_width || height > paused_picture.texture_height) {
        paused_picture.texture_width = power_of_two_from(width);
        paused_picture.texture_height = power_of_two_from(height);
        const std::vector<uint8_t> black(static_cast<size_t>(paused_picture.texture_width) *
                                             static_cast<size_t>(paused_picture.texture_height) * 4,
                                         0);
        draw_upload_texture(paused_picture.texture, paused_picture.texture_width, paused_picture.texture_height,
                            black.data(), DRAW_CLAMP);
        draw_texture_filters(paused_picture.texture, DRAW_NEAREST, DRAW_NEAREST);
    }
    draw_copy_frame_into_texture(paused_picture.texture, 0, 0, width, height);
    paused_picture.width = width;
    paused_picture.height = height;
}

// The kept frame over the whole window, as it was: no blending with what
// the frame's alpha channel happened to hold.
void draw_paused_picture()
{
    draw_set_viewport(0, 0, screen_width(), screen_height());
    draw_clear(DRAW_COLOUR_BUFFER | DRAW_DEPTH_BUFFER, 0.0f, 0.0f, 0.0f);
    if (paused_picture.texture < 0) return;
    // Only the filled corner is shown: 1280 of 2048 gives u = 0.625, 720 of 1024 gives v = 0.703.
    // If the window was resized since the copy, the picture is stretched to it.
    const float u = static_cast<float>(paused_picture.width) / static_cast<float>(paused_picture.texture_width);
    const float v = static_cast<float>(paused_picture.height) / static_cast<float>(paused_picture.texture_height);
    const float xy[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
    const float uv[4] = {0.0f, 0.0f, u, v};
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const bool stencil = stencil_off();
    // Unlike the depth function, blending goes back to the value found here.
    const bool blend = draw_state()->blend;
    draw_set_blend(false);
    draw_set_texturing(true);
    draw_bind_texture(paused_picture.texture);
    draw_set_depth_function(DRAW_ALWAYS);
    draw_rectangle(xy, 0.0f, uv, white);
    draw_set_depth_function(DRAW_LEQUAL);
    draw_set_blend(blend);
    stencil_back(stencil);
}
