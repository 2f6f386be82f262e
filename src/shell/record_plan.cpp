/*
 * Reads the options of recorded runs into a RecordPlan and decides whether the run may start.
 * parse_record_options looks for a call for help, then takes the options one by one, and leaves to
 * check_plan what can only be judged once all of them are known. A result of 0 means go ahead, 1
 * that the help was printed, and 2 that command_line_error or refusal has reported a problem.
 * After a 2 the plan may be partly filled.
 */
#include "shell/record_plan.h"

#include "platform/data_places.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "shell/player_keys.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

RecordPlan record_plan;

static const char* const usage_text =
    "usage: plx_karvel [window | desktop] [stat] [res<W>x<H>x<BITS>] [nosound] [pos<SECONDS>]\n"
    "       plx_karvel --capture FILE.mp4 [--from S] [--length S] [--fps N] [--size WxH] [--images]\n"
    "       plx_karvel --stills T1,T2,... --out DIR [--from S] [--fps N] [--size WxH] [--seeks]\n"
    "       plx_karvel --help\n"
    "\n"
    "Plays the demo. The words may come in any order and any case:\n"
    "  window        play in a window (default: full screen, the display switched\n"
    "                to exactly the demo's mode)\n"
    "  desktop       full screen at the desktop's own resolution, no mode switch:\n"
    "                the picture scaled up, centred between black bars; without\n"
    "                res, the largest 4:3 of the desktop, one to one\n"
    "  stat          write PLX_Karvel.log and draw frame statistics\n"
    "  res800x600x32 width, height and bits per pixel (default 640x480x32)\n"
    "  nosound       no music\n"
    "  pos60         start 60 seconds into the demo\n"
    "\n"
    "Recorded runs play on a fixed time base (every frame advances the demo by\n"
    "exactly 1/fps seconds, however long it takes to draw), need no display and\n"
    "never replace an existing file:\n"
    "  --capture FILE.mp4  every frame and the soundtrack into an MP4 (H.264 and\n"
    "                      AAC, through the ffmpeg program); without ffmpeg, or\n"
    "                      with --images, into the folder FILE (the name without\n"
    "                      .mp4): frame000000.tga, ... and sound.wav\n"
    "  --capture FILE.mkv  every frame losslessly (FFV1), no sound\n"
    "  --capture FILE.wav  the soundtrack alone, for the frames a capture would\n"
    "                      have; no frame is drawn\n"
    "  --stills T1,T2,...  single frames at these demo seconds, as DIR/still-00.tga,\n"
    "                      DIR/still-01.tga, ... in the order given\n"
    "  --out DIR           the folder for --stills (created when missing)\n"
    "  --from S            demo second of the first frame (capture: 0; stills: the\n"
    "                      start of the section of the earliest still)\n"
    "  --length S          seconds to capture (default: to the end of the demo)\n"
    "  --fps N             frames per second of the time base (default 30)\n"
    "  --size WxH          picture size, multiples of 8 (default 640x480)\n"
    "  --seeks             stills: each still reached by a seek from where the one\n"
    "                      before was taken, then three frames played up to it\n";

// The usage, then the keys of the live demo.
const char* plx_karvel_usage()
{
    // Built on the first call and kept, so the returned pointer stays good until the program
    // exits.
    static std::string text;
    if (!text.empty()) return text.c_str();
    text = usage_text;
    text += platform_wording.data_lines;
    text += "\nKeys while the demo plays (also shown in a corner at the start):\n";
    for (const PlayerKey& key : player_keys) {
        char line[80];
        // Pads the keys to 16 columns so that the actions line up.
        std::snprintf(line, sizeof line, "  %-16s%s\n", key.keys, key.action);
        text += line;
    }
    return text.c_str();
}

// One such argument is enough to make the run a recorded one, so "window --capture film.mp4" goes
// to the option parser, which then refuses "window" as unknown.
bool wants_options(int count, const char* const* arguments)
{
    for (int i = 0; i < count; ++i)
        if (std::strncmp(arguments[i], "--", 2) == 0 || std::strcmp(arguments[i], "-h") == 0) return true;
    return false;
}

int command_line_error(const std::string& message)
{
    platform_command_line_error(("plx_karvel: " + message + "\n\n" + plx_karvel_usage()).c_str());
    return 2;
}

// The command line is fine but the files say no: the reason alone.
static int refusal(const std::string& message)
{
    platform_command_line_error(("plx_karvel: " + message + "\n").c_str());
    return 2;
}

static bool read_number(const char* text, float* value)
{
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // look like a failure.
    errno = 0;
    double number = std::strtod(text, &end);
    // end == text means that no number was found, and a character left at end refuses tails such
    // as "30fps". isfinite is needed because strtod also reads "inf" and "nan".
    if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(number)) return false;
    *value = static_cast<float>(number);
    return true;
}

static bool read_size(const char* text, int* width, int* height)
{
    int w = 0, h = 0, used = 0;
    // %n does not count as a field, so a match returns 2, and used tells where it stopped.
    // "640x480x32" is refused because text[7] is an 'x' and not the end.
    if (std::sscanf(text, "%dx%d%n", &w, &h, &used) != 2 || text[used] != '\0') return false;
    *width = w;
    *height = h;
    return true;
}

// Splits the list at its commas and keeps the order given, so "5,2.5" gives the stills 5 and 2.5.
// The count starts from 0, so a second --stills replaces the first list. One bad item fails the
// whole list.
static bool read_times(const char* text, RecordPlan* plan)
{
    std::string list = text;
    size_t start = 0;
    plan->still_count = 0;
    // After a trailing comma start equals the size; the <= lets that empty last item be read, and
    // read_number refuses it.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Tested before a slot is taken, so exactly MAX_STILLS times fit and one more fails
        // instead of writing past the array.
        if (plan->still_count >= MAX_STILLS) return false;
        if (!read_number(item.c_str(), &plan->stills[plan->still_count++])) return false;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return plan->still_count > 0;
}

// A link counts, even one that leads nowhere.
static bool exists(const char* path)
{
    std::error_code error;
    // symlink_status looks at the link itself; status would follow it and report a dangling link
    // as missing.
    return fs::exists(fs::symlink_status(path, error));
}

// Gives "." for "film.mp4", "/" for "/film.mp4" and "out" for "out/film.mp4", so the result is not
// empty and can be checked as a folder.
static std::string folder_of(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Why nothing can be written into folder, or "" when it can.
static std::string folder_problem(const std::string& folder)
{
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    // This form of status reports a missing folder through error too, so that case gets its own
    // wording and other failures the system's.
    if (error)
        return "cannot write into " + folder + ": " +
               (error == std::errc::no_such_file_or_directory ? std::string("the folder does not exist")
                                                              : error.message());
    if (!fs::is_directory(status)) return "cannot write into " + folder + ": it is no folder";
    const std::string refusal = why_no_files_in(folder.c_str());
    return refusal.empty() ? "" : "cannot write into " + folder + ": " + refusal;
}

static bool ends_with(const std::string& name, const char* ending)
{
    size_t length = std::strlen(ending);
    // The name must be longer than the ending, so a file called just ".mp4" does not turn into an
    // empty folder name.
    return name.size() > length && name.compare(name.size() - length, length, ending) == 0;
}

// What a capture writes: FILE.mp4, or the folder FILE without ".mp4".
std::string capture_folder_name(const char* output)
{
    std::string name = output;
    if (ends_with(name, ".mp4")) name.resize(name.size() - 4);
    return name;
}

// A name with neither ending, or with none at all, counts as an MP4 capture.
CaptureKind capture_kind(const std::string& output)
{
    if (ends_with(output, ".mkv")) return CAPTURE_LOSSLESS;
    if (ends_with(output, ".wav")) return CAPTURE_SOUND;
    return CAPTURE_MP4;
}

// Judges the plain values before it looks at the file system, so a mistake in the options is
// reported, with the usage, ahead of any complaint about files. It stops at the first problem.
static int check_plan(RecordPlan* plan)
{
    if (plan->mode == RECORD_NONE) return command_line_error("nothing to do: give --capture or --stills");
    // The negated comparison refuses a NaN as well, which fps <= 0 would let through.
    if (!(plan->fps > 0.0f) || plan->fps > 1000.0f) return command_line_error("--fps must lie above 0 and at most 1000");
    if (plan->from < 0.0f) return command_line_error("--from must not be negative");
    if (plan->width < 8 || plan->height < 8 || plan->width > 8192 || plan->height > 8192 || plan->width % 8 != 0 ||
        plan->height % 8 != 0)
        return command_line_error("--size takes a width and a height from 8 to 8192, multiples of 8 (e.g. 640x480)");
    if (plan->output[0] == '\0')
        return command_line_error(plan->mode == RECORD_STILLS ? "--stills needs --out DIR" : "--capture needs a file name");
    if (plan->mode == RECORD_STILLS) {
        for (int i = 0; i < plan->still_count; ++i)
            if (plan->stills[i] < 0.0f) return command_line_error("still times must not be negative");
        std::error_code error;
        const fs::file_status status = fs::status(plan->output, error);
        if (fs::exists(status) && !fs::is_directory(status))
            return refusal(std::string(plan->output) + " exists and is not a folder");
        // Stills may go into a folder that exists. For one that does not, the parent has to accept
        // the new folder, so a missing "a/b" is checked as "a".
        std::string problem = folder_problem(fs::exists(status) ? plan->output : folder_of(plan->output));
        return problem.empty() ? 0 : refusal(problem);
    }
    std::string folder = capture_folder_name(plan->output);
    if (exists(plan->output)) return refusal(std::string(plan->output) + " exists already; it is never replaced");
    // For film.mp4 both that file and the folder film must be free, since a capture may end up
    // writing either. With another ending the two names are the same.
    if (exists(folder.c_str())) return refusal(folder + " exists already; it is never replaced");
    std::string problem = folder_problem(folder_of(plan->output));
    return problem.empty() ? 0 : refusal(problem);
}

// Keep this list in step with the branches in parse_record_options: an option named here but not
// handled there would be accepted and its value dropped.
static bool takes_value(const std::string& option)
{
    for (const char* known : {"--capture", "--stills", "--out", "--from", "--length", "--fps", "--size"})
        if (option == known) return true;
    return false;
}

// Options act in the order given and a repeated one overwrites the earlier value. --capture and
// --out share plan->output, and --capture and --stills share plan->mode, so the later of each pair
// decides.
int parse_record_options(int count, const char* const* arguments, RecordPlan* plan)
{
    // Help wins wherever it stands, even where an option expects its value.
    for (int i = 0; i < count; ++i)
        if (std::strcmp(arguments[i], "--help") == 0 || std::strcmp(arguments[i], "-h") == 0) {
            std::fputs(plx_karvel_usage(), stdout);
            return 1;
        }
    for (int i = 0; i < count; ++i) {
        std::string option = arguments[i];
        // The conditional picks one of the two flags as the target of the assignment. Neither
        // option has a value, so the loop moves on before one is fetched.
        if (option == "--images" || option == "--seeks") {
            (option == "--images" ? plan->images_only : plan->seeks) = true;
            continue;
        }
        // Comes before the test for a value, so an unknown option at the very end is called
        // unknown and not incomplete.
        if (!takes_value(option)) return command_line_error("unknown option " + option);
        if (i + 1 >= count) return command_line_error(option + " needs a value");
        // Steps i onto the value, and the loop's own step then passes it. The value is taken as it
        // stands, so "--from --fps" fails as a bad value for --from.
        const char* value = arguments[++i];
        bool ok = true;
        if (option == "--capture") {
            plan->mode = RECORD_CAPTURE;
            // Refuses an empty name and one that is too long, since a name cut short would point
            // to another file. RECORD_PATH_SIZE must not exceed the size of plan->output for this
            // to hold.
            ok = std::strlen(value) + 1 < RECORD_PATH_SIZE && *value;
            if (ok) std::snprintf(plan->output, sizeof plan->output, "%s", value);
        } else if (option == "--stills") {
            plan->mode = RECORD_STILLS;
            ok = read_times(value, plan);
        } else if (option == "--out") {
            ok = std::strlen(value) + 1 < RECORD_PATH_SIZE && *value;
            if (ok) std::snprintf(plan->output, sizeof plan->output, "%s", value);
        } else if (option == "--from") {
            ok = read_number(value, &plan->from);
            // Recorded apart from the number because a start of 0 that was asked for differs from
            // none: without --from, stills start at the section of the earliest one.
            plan->from_given = true;
        } else if (option == "--length") {
            ok = read_number(value, &plan->length) && plan->length > 0.0f;
            // Returns here, so a length of 0 and unreadable text get this message and not the
            // general one below.
            if (!ok) return command_line_error("--length must be above 0");
        } else if (option == "--fps") {
            ok = read_number(value, &plan->fps);
        } else if (option == "--size") {
            ok = read_size(value, &plan->width, &plan->height);
        }
        if (!ok) return command_line_error(std::string("bad value for ") + option + ": " + value);
    }
    return check_plan(plan);
}
