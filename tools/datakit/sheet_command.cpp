/*
 * Draws a contact sheet of the built glows, flares and font and saves it as a 24-bit BMP.
 * command_sheet reads the archive once, loads the font, sizes the page, and then has draw_textures
 * and draw_font fill fixed places on it. Font and pictures are both looked up through load_asset.
 * The texture helpers return false with a reason in the shared error string, which the command
 * passes to datakit_failure, so the output is written only after every texture has been found and
 * decoded.
 */
#include "datakit/sheet_command.h"

#include "datakit/archive_writer.h"
#include "datakit/files.h"
#include "datakit/sheet_drawing.h"
#include "datakit/usage.h"

#include <cstdio>
#include <string>

enum {
    MARGIN = 16,
    CELL = 128,   // a texture's square on the sheet
    PITCH = 144,  // from one texture's square to the next
    LABEL = 12,   // a label line above a square
    GLYPH_SCALE = 4,
    GLYPH_PITCH = 40,
    // Room for ten squares: the last starts at 16 + 9 * 144 = 1312 and ends at 1440, which leaves
    // one MARGIN up to the width of 1456.
    PAGE_WIDTH = MARGIN + 10 * PITCH,
};

const Colour PAGE = {40, 40, 40};
const Colour BLACK = {0, 0, 0};
const Colour LABEL_TEXT = {200, 200, 200};
const Colour GLYPH_GROUND = {64, 64, 64};
const Colour WHITE_TEXT = {255, 255, 255};
const Colour DEMO_RED = {255, 0, 0};

// The built assets: the archive DIR/Data when there is one; a plain file in
// DIR of the same name wins, as in the demo.
struct SheetSource {
    std::string dir;
    std::vector<PackedFile> archive;
};

// Tries the loose file on each call before searching the archive from its front, so of two entries
// with the same name the earlier one is used. An empty archive simply finds nothing; the caller
// words the error.
static bool load_asset(const SheetSource& source, const std::string& name, std::vector<unsigned char>* bytes)
{
    if (read_file(source.dir + "/" + name, bytes)) return true;
    for (const PackedFile& file : source.archive)
        if (file.name == name) {
            *bytes = file.bytes;
            return true;
        }
    return false;
}

static bool load_picture(const SheetSource& source, const std::string& name, RgbImage* picture, std::string* error)
{
    std::vector<unsigned char> bytes;
    if (!load_asset(source, name, &bytes)) {
        *error = source.dir + " has no " + name;
        return false;
    }
    std::string reason;
    // The decoder's reason does not have to name the file, so the name is put in front of it
    // below.
    if (decode_bmp(bytes, picture, &reason)) return true;
    *error = name + ": " + reason;
    return false;
}

// One texture on black in its square (twice as high for the fire flares, as
// the demo draws them), its label above.
static bool draw_texture(RgbImage* page, const SheetSource& source, const std::vector<unsigned char>& font,
                         const std::string& name, const std::string& label, int slot, int y, std::string* error)
{
    RgbImage picture;
    if (!load_picture(source, name, &picture, error)) return false;
    int x = MARGIN + slot * PITCH;
    // rfind with start position 0 matches only a prefix, so flare_fire1.bmp to flare_fire4.bmp get
    // 128 x 256 and the others 128 x 128.
    int height = name.rfind("flare_fire", 0) == 0 ? 2 * CELL : CELL;
    draw_label(page, font, label, x, y, 1, LABEL_TEXT);
    fill_box(page, x, y + LABEL, CELL, height, BLACK);
    draw_scaled(page, picture, x, y + LABEL, CELL, height);
    return true;
}

static bool draw_textures(RgbImage* page, const SheetSource& source, const std::vector<unsigned char>& font,
                          std::string* error)
{
    // Entry i describes light i + 1, whose number is a sum of 1 blue, 2 green and 4 red: light3 is
    // blue and green, hence cyan. Reordering the names would mislabel the squares.
    static const char* const colours[] = {"blue", "green", "cyan", "red", "magenta", "yellow", "white"};
    static const char* const flares[] = {"flare_normal", "flare_heavy", "flare_ray",      "flare_cheesy", "flare_fire1",
                                         "flare_fire2",  "flare_fire3", "flare_fire4",    "flare_particle", "lensflare"};
    int glow_y = MARGIN + 32;
    for (int i = 0; i < 7; ++i) {
        std::string name = "light" + std::to_string(i + 1);
        if (!draw_texture(page, source, font, name + ".bmp", name + " " + colours[i], i, glow_y, error)) return false;
    }
    // The flares go below the glow row: 48 + 12 + 128 + 20 = 208. This spacing is repeated in
    // font_y in command_sheet, so the two must change together.
    int flare_y = glow_y + LABEL + CELL + 20;
    for (int i = 0; i < 10; ++i) {
        std::string label = std::to_string(i) + " " + flares[i];
        if (!draw_texture(page, source, font, std::string(flares[i]) + ".bmp", label, i, flare_y, error)) return false;
    }
    return true;
}

// The glyphs of the codes 32 to 127 enlarged, 16 to a row, then text at the
// sizes the demo shows it.
static void draw_font(RgbImage* page, const std::vector<unsigned char>& font, int y)
{
    draw_label(page, font, "font.raw, codes 32 to 127", MARGIN, y, 1, LABEL_TEXT);
    int grid_y = y + LABEL;
    for (int code = 32; code < 128; ++code) {
        // Code 65, for example, is 33 places into the grid: column 1 and row 2, so x = 16 + 40 =
        // 56 and top = grid_y + 80.
        int x = MARGIN + (code - 32) % 16 * GLYPH_PITCH, top = grid_y + (code - 32) / 16 * GLYPH_PITCH;
        fill_box(page, x, top, 8 * GLYPH_SCALE, 8 * GLYPH_SCALE, GLYPH_GROUND);
        draw_label(page, font, std::string(1, static_cast<char>(code)), x, top, GLYPH_SCALE, WHITE_TEXT);
    }
    int x = MARGIN + 16 * GLYPH_PITCH + 32, line = grid_y;
    // Both the line distance and the step to the next pair grow with the scale, so the three pairs
    // take 24 + 48 + 72 = 144 rows without overlapping.
    for (int scale = 1; scale <= 3; ++scale) {
        draw_label(page, font, "fps: 57.3", x, line, scale, DEMO_RED);
        draw_label(page, font, "faces: 1234", x, line + 10 * scale, scale, DEMO_RED);
        line += 24 * scale;
    }
    const char* const lines[] = {" !\"#$%&'()*+,-./0123456789:;<=>?", "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_",
                                 "`abcdefghijklmnopqrstuvwxyz{|}~\x7f", "The quick brown fox jumps over the lazy dog."};
    for (const char* text : lines) {
        draw_label(page, font, text, x, line, 1, WHITE_TEXT);
        line += 12;
    }
    draw_label(page, font, "Sphinx of black quartz, judge my vow!", x, line + 4, 2, WHITE_TEXT);
}

int command_sheet(int count, char** arguments)
{
    if (count != 2) return datakit_usage_error("sheet DIR OUT.bmp");
    SheetSource source{arguments[0], {}};
    std::string error;
    std::vector<unsigned char> probe;
    // A missing archive is no error, since loose files alone may supply everything; the probe only
    // tells that case from an archive that exists but cannot be parsed, which stops the command.
    if (read_file(source.dir + "/Data", &probe) && !read_archive(source.dir + "/Data", &source.archive, &error))
        return datakit_failure(error);
    std::vector<unsigned char> font;
    if (!load_asset(source, "font.raw", &font)) return datakit_failure(source.dir + " has no font.raw");

    // One glow row of CELL and one flare row of 2 * CELL for the fires, each with its label and a
    // gap of 20: 16 + 32 + 64 + 384 = 496.
    int font_y = MARGIN + 32 + 2 * (LABEL + 20) + 3 * CELL;
    // The 96 codes at 16 to a row make the 6 glyph rows counted here.
    RgbImage page = make_rgb_image(PAGE_WIDTH, font_y + LABEL + 6 * GLYPH_PITCH + MARGIN);
    fill_box(&page, 0, 0, page.width, page.height, PAGE);
    draw_label(&page, font, "Karvel data: glows, flares, font", MARGIN, MARGIN, 2, WHITE_TEXT);
    if (!draw_textures(&page, source, font, &error)) return datakit_failure(error);
    draw_font(&page, font, font_y);
    if (!write_file(arguments[1], encode_bmp_24(page))) return datakit_failure(std::string("cannot write ") + arguments[1]);
    return 0;
}
