/*
 * Draws a posed model again and again, either timed by the playback clock or once per listed
 * frame. Both ways pose the one ModelScene in place before drawing, so each picture overwrites the
 * last pose. The sheet is gathered in memory cell by cell and written only when complete.
 */
#include "viewer/model_window.h"

#include "render/render_scene.h"
#include "shell/frame.h"
#include "shell/preload.h"
#include "shell/settings.h"
#include "textures/font.h"
#include "timeline/screenshot.h"
#include "viewer/model_scene.h"
#include "viewer/playback.h"
#include "viewer/tga_file.h"
#include "viewer/viewer_window.h"

#include <algorithm>
#include <cstdio>
#include <vector>

void play_model_window(ModelScene* s, int first, int last, float rate)
{
    // Both end frames count: 40 to 45 at 10 frames per second last 6 / 10 = 0.6 s, with a key step
    // of 0.1 s.
    Playback playback = start_playback(static_cast<float>(last - first + 1) / rate, rate);
    init_screenshot_counter();
    float clock = timer_seconds();
    for (;;) {
        const PlaybackAction action = step_viewer_playback(&playback, &clock);
        if (action == PLAYBACK_QUIT) break;
        pose_model_scene(s, playback.time, first, last, rate);
        show_viewer_frame(&s->scene, playback.time, action);
    }
}

// The frame number in the top left corner, in 16-pixel letters.
static void label_cell(int frame, int width, int height)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", frame);
    draw_text(font_texture_base, text, 1, 1, width / 16, height / 16);
}

// Copies one cell's rows into its column of the sheet.
static void paste_cell(std::vector<unsigned char>* sheet, int sheet_width, const std::vector<unsigned char>& cell,
                       int column, int width, int height)
{
    const size_t row_bytes = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        const size_t from = static_cast<size_t>(y) * row_bytes;
        // Skips y whole sheet rows, then the cells to the left. With three 320-pixel cells in the
        // sheet, row 2 of column 1 starts at (2 * 960 + 320) * 3 = 6720.
        const size_t to = (static_cast<size_t>(y) * static_cast<size_t>(sheet_width) +
                           static_cast<size_t>(column) * static_cast<size_t>(width)) * 3;
        std::copy_n(cell.begin() + static_cast<std::ptrdiff_t>(from), row_bytes,
                    sheet->begin() + static_cast<std::ptrdiff_t>(to));
    }
}

void write_model_sheet(ModelScene* s, const int* frames, int count, const char* out)
{
    const int width = screen_width(), height = screen_height(), sheet_width = width * count;
    std::vector<unsigned char> sheet(static_cast<size_t>(sheet_width) * static_cast<size_t>(height) * 3);
    for (int i = 0; i < count; ++i) {
        // Equal first and last hold that one frame, whatever the time and rate.
        pose_model_scene(s, 0.0f, frames[i], frames[i], 1.0f);
        clear_viewer_frame();
        render_scene(&s->scene, false, 0.0f, true);
        // Drawn after the scene, so the number lies on top, and before the pixels are read back.
        label_cell(frames[i], width, height);
        paste_cell(&sheet, sheet_width, read_frame_pixels(width, height), i, width, height);
    }
    write_tga_file(out, sheet_width, height, sheet);
}
