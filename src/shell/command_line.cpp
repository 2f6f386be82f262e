/*
 * Turns the program's arguments into one text and picks the settings out of it by substring
 * search. join_arguments makes the text, and lower_case must run on it before the searches, which
 * match lower-case words only. res_problem and start_offset_readable judge the values without
 * changing a setting, so they can run before apply_command_line, sound_wanted and start_offset put
 * the words to use.
 */
#include "shell/command_line.h"

#include "shell/settings.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>

std::string join_arguments(int count, const char* const* arguments)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        text += arguments[i];
    }
    return text;
}

void lower_case(char* text)
{
    // tolower is undefined for negative values other than EOF, and a plain char from 0x80 on can
    // be negative, hence the cast.
    for (; *text; ++text) *text = static_cast<char>(std::tolower(static_cast<unsigned char>(*text)));
}

void apply_command_line(const char* text, RunSettings* run)
{
    if (std::strstr(text, "desktop")) run->desktop = true;
    // Comes after the "desktop" test so that it can clear that flag, whichever word stands first
    // in the text.
    if (std::strstr(text, "window")) {
        run->fullscreen = false;
        run->desktop = false;
    }
    if (std::strstr(text, "stat")) run->statistics = true;
    const char* res = std::strstr(text, "res");
    if (!res) return;
    // The fields read before the first mismatch take effect; a size of zero
    // or less is not a size and keeps the default.
    int fields[3] = {run->width, run->height, run->bits};
    // "res800x600" reads two fields and leaves the bits alone; a "res" without a number gives 0 or
    // EOF, and the loop below does not run.
    int read = std::sscanf(res + 3, "%dx%dx%d", &fields[0], &fields[1], &fields[2]);
    int* targets[3] = {&run->width, &run->height, &run->bits};
    for (int i = 0; i < read && fields[i] > 0; ++i) {
        *targets[i] = fields[i];
        run->size_given = true;
    }
}

std::string res_problem(const char* text, const RunSettings* run)
{
    const char* res = std::strstr(text, "res");
    if (!res) return "";
    int width = run->width, height = run->height, bits = run->bits;
    const int read = std::sscanf(res + 3, "%dx%dx%d", &width, &height, &bits);
    const std::string word(res, std::strcspn(res, " \t"));
    char problem[256] = "";
    if (read >= 1 && (width < 8 || width > 16384 || height < 8 || height > 16384))
        std::snprintf(problem, sizeof problem,
                      "%s asks for a %dx%d picture; width and height must lie from 8 to 16384 pixels (the "
                      "largest window there is), like res800x600",
                      word.c_str(), width, height);
    else if (read == 3 && bits != 8 && bits != 15 && bits != 16 && bits != 24 && bits != 32)
        std::snprintf(problem, sizeof problem,
                      "%s asks for %d bits per pixel; the demo plays at 8, 15, 16, 24 or 32, like res%dx%dx32",
                      word.c_str(), bits, width, height);
    return problem;
}

bool sound_wanted(const char* text) { return std::strstr(text, "nosound") == nullptr; }

float start_offset(const char* text)
{
    float offset = 0.0f;
    if (const char* pos = std::strstr(text, "pos")) std::sscanf(pos + 3, "%f", &offset);
    return offset;
}

bool start_offset_readable(const char* text)
{
    const char* pos = std::strstr(text, "pos");
    if (!pos) return true;
    char* end = nullptr;
    const float offset = std::strtof(pos + 3, &end);
    // end stays at pos + 3 when no number was read. strtof also accepts "inf" and "nan", which
    // isfinite turns away.
    return end != pos + 3 && std::isfinite(offset) && offset >= 0.0f;
}
