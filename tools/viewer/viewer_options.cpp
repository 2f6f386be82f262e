#include "viewer/viewer_options.h"

#include "shell/log.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

[[noreturn]] static void usage_error(const char* problem, const char* word)
{
    fatal_errorf("karvel-view: %s%s\n" VIEWER_USAGE, problem, word);
}

// A finite number of seconds or distance, at least minimum.
static float number_at_least(const char* option, const char* word, float minimum)
{
    char* end = nullptr;
    const float value = word ? std::strtof(word, &end) : 0.0f;
    if (!word || end == word || *end != '\0' || !std::isfinite(value) || value < minimum) {
        char problem[96];
        std::snprintf(problem, sizeof problem, "%s wants a number of at least %g, not ", option,
                      static_cast<double>(minimum));
        usage_error(problem, word ? word : "nothing");
    }
    return value;
}

// WxH, each side a multiple of 8 from 8 to 4096 (window sizes are kept at
// multiples of 8).
static void read_size(const char* word, ViewerOptions* options)
{
    int width = 0, height = 0, used = 0;
    if (!word || std::sscanf(word, "%dx%d%n", &width, &height, &used) != 2 || word[used] != '\0' ||
        width < 8 || height < 8 || width > 4096 || height > 4096 || width % 8 || height % 8)
        usage_error("--size wants WxH with multiples of 8 from 8 to 4096, like 640x480, not ",
                    word ? word : "nothing");
    options->width = width;
    options->height = height;
}

// The option at words[i] and its value, words[i + 1].
static void read_option(const char* option, const char* value, ViewerOptions* options)
{
    if (std::strcmp(option, "--length") == 0) {
        options->length = number_at_least(option, value, 0.001f);
    } else if (std::strcmp(option, "--zmax") == 0) {
        options->zmax = number_at_least(option, value, 0.001f);
    } else if (std::strcmp(option, "--size") == 0) {
        read_size(value, options);
    } else if (std::strcmp(option, "--shot") == 0) {
        options->shot = true;
        options->shot_time = number_at_least(option, value, 0.0f);
    } else if (std::strcmp(option, "--out") == 0) {
        if (!value) usage_error("--out wants a file name", "");
        options->out = value;
    } else {
        usage_error("unknown option ", option);
    }
}

void read_viewer_options(int count, char** words, ViewerOptions* options)
{
    for (int i = 0; i < count;) {
        if (std::strncmp(words[i], "--", 2) == 0) {
            read_option(words[i], i + 1 < count ? words[i + 1] : nullptr, options);
            i += 2;
            continue;
        }
        if (options->scene_file) usage_error("one scene file only, not also ", words[i]);
        options->scene_file = words[i++];
    }
    if (!options->scene_file) usage_error("no scene file given", "");
    if (options->shot != (options->out != nullptr)) usage_error("--shot and --out go together", "");
}
