/*
 * Turns the command line into ViewerOptions, or ends the program with the help or a usage error.
 * After a look for help, read_viewer_options walks the words once and has read_option check and
 * store each value. How the options fit together is tested only at the end, so their order on the
 * line does not matter. A value given again replaces the earlier one.
 */
#include "viewer/viewer_options.h"

#include "shell/log.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// A usage error opens no box: the message and the usage go to standard
// error, and the exit code is 2.
[[noreturn]] static void usage_error(const char* problem, const char* word)
{
    // VIEWER_USAGE is part of the format string, so a percent sign in it would be taken as a
    // conversion.
    std::fprintf(stderr, "karvel-view: %s%s\n\n" VIEWER_USAGE "\n", problem, word);
    std::exit(2);
}

static bool is_help(const char* word) { return std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0; }

// A finite number of seconds or distance, at least minimum.
static float number_at_least(const char* option, const char* word, float minimum)
{
    char* end = nullptr;
    const float value = word ? std::strtof(word, &end) : 0.0f;
    // Refuses a missing or empty word, trailing text as in 5s, and inf or nan, which strtof
    // accepts.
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
    // %n stores how many characters were read and does not add to the result of 2. For 640x480a
    // used is 7 and word[7] is the a, so the word is refused.
    if (!word || std::sscanf(word, "%dx%d%n", &width, &height, &used) != 2 || word[used] != '\0' ||
        width < 8 || height < 8 || width > 4096 || height > 4096 || width % 8 || height % 8)
        usage_error("--size wants WxH with multiples of 8 from 8 to 4096, like 640x480, not ",
                    word ? word : "nothing");
    options->width = width;
    options->height = height;
    options->size_given = true;
}

// A frame number: digits only, at most 99999.
static const char* read_frame(const char* word, int* frame)
{
    int value = 0, digits = 0;
    // Five digits cannot overflow an int. A sixth stays unread, and the callers refuse it because
    // they expect a separator or the end.
    for (; *word >= '0' && *word <= '9' && digits < 5; ++word, ++digits) value = value * 10 + (*word - '0');
    *frame = value;
    // The place after the digits, or null when there were none.
    return digits > 0 ? word : nullptr;
}

bool read_frame_range(const char* word, int* first, int* last)
{
    // For 40-45, first becomes 40, the dash is stepped over and last becomes 45. The outputs may
    // be changed even when the result is false.
    if (!word || !(word = read_frame(word, first)) || *word++ != '-') return false;
    word = read_frame(word, last);
    return word && *word == '\0' && *first <= *last;
}

bool read_frame_list(const char* word, int* frames, int* count)
{
    *count = 0;
    // For 0,42,183 the count ends at 3. A comma after the last allowed frame ends the loop and
    // fails, as does a comma with nothing behind it.
    while (word && *count < SHEET_MAX_FRAMES) {
        word = read_frame(word, &frames[(*count)++]);
        if (word && *word == '\0') return true;
        if (!word || *word++ != ',') return false;
    }
    return false;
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
    } else if (std::strcmp(option, "--model") == 0) {
        if (!value) usage_error("--model wants a model file name", "");
        options->model = value;
    } else if (std::strcmp(option, "--frames") == 0) {
        if (!read_frame_range(value, &options->first_frame, &options->last_frame))
            usage_error("--frames wants FIRST-LAST with FIRST <= LAST, like 40-45, not ", value ? value : "nothing");
    } else if (std::strcmp(option, "--rate") == 0) {
        options->rate = number_at_least(option, value, 0.001f);
    } else if (std::strcmp(option, "--sheet") == 0) {
        if (!read_frame_list(value, options->sheet_frames, &options->sheet_count))
            usage_error("--sheet wants 1 to 16 frame numbers with commas, like 0,42,183, not ",
                        value ? value : "nothing");
    } else if (std::strcmp(option, "--out") == 0) {
        if (!value) usage_error("--out wants a file name", "");
        options->out = value;
    } else {
        usage_error("unknown option ", option);
    }
}

// A model instead of a scene: played in a window, or a contact sheet.
static void check_model_options(ViewerOptions* options)
{
    if (options->scene_file) usage_error("a scene file or --model, not both: ", options->scene_file);
    if (options->shot) usage_error("--shot is for scene files; a model takes --sheet", "");
    // Comparing the two conditions catches either option given without the other.
    if ((options->sheet_count > 0) != (options->out != nullptr)) usage_error("--sheet and --out go together", "");
    if (options->sheet_count > 0 && !options->size_given) {
        options->width = SHEET_CELL_WIDTH;
        options->height = SHEET_CELL_HEIGHT;
    }
    // Sixteen cells of 1024 just fit; at 1032 they make 16512 and are refused.
    if (options->sheet_count * options->width > 16384) usage_error("the sheet would be wider than 16384 pixels", "");
}

void read_viewer_options(int count, char** words, ViewerOptions* options)
{
    // Help is looked for in all words first, so it wins over a mistake elsewhere on the line.
    for (int i = 0; i < count; ++i)
        if (is_help(words[i])) {
            std::fputs(VIEWER_USAGE "\n\n" VIEWER_HELP, stdout);
            std::exit(0);
        }
    for (int i = 0; i < count;) {
        // This option has no value, so it moves on by one word, not two.
        if (std::strcmp(words[i], "--orbit") == 0) {
            options->orbit = true;
            ++i;
            continue;
        }
        if (std::strncmp(words[i], "--", 2) == 0) {
            // The next word is taken as the value whatever it looks like; it is null when the
            // option is the last word.
            read_option(words[i], i + 1 < count ? words[i + 1] : nullptr, options);
            i += 2;
            continue;
        }
        if (options->scene_file) usage_error("one scene file only, not also ", words[i]);
        options->scene_file = words[i++];
    }
    if (options->model) {
        check_model_options(options);
        return;
    }
    if (!options->scene_file) usage_error("no scene file given", "");
    // A first_frame of 0 or more shows that --frames was given.
    if (options->first_frame >= 0 || options->sheet_count > 0) usage_error("--frames and --sheet go with --model", "");
    if (options->shot != (options->out != nullptr)) usage_error("--shot and --out go together", "");
}
