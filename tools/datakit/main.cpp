// karvel-data: makes, packs and inspects the demo's data files.
#include "datakit/archive_commands.h"
#include "datakit/build_command.h"
#include "datakit/characters/pose_command.h"
#include "datakit/icon/icon_command.h"
#include "datakit/scene3ds/inspect_command.h"
#include "datakit/seeds_command.h"
#include "datakit/sheet_command.h"
#include "platform/message_box.h"

#include <cstdio>
#include <cstring>

// One row of the verb table. run gets the words after the verb and its result becomes the exit
// code; usage starts with the verb itself, since both printers put only the program name before
// it.
struct Verb {
    const char* name;
    int (*run)(int count, char** arguments);
    const char* usage;
};

// A row here is all that main needs to find, run and describe a verb; the order of the rows is the
// order in the help text.
static const Verb verbs[] = {
    {"pack", command_pack, PACK_USAGE "\n"
                           "        write an archive of the files (--force: replace ARCHIVE when it exists)"},
    {"unpack", command_unpack, UNPACK_USAGE "\n"
                               "        write every entry of an archive into DIR (--force: replace files there)"},
    {"list", command_list, LIST_USAGE "\n"
                           "        show the entries of an archive"},
    {"inspect", command_inspect, "inspect FILE [SECONDS]\n"
                                 "        show what the demo loads from a 3DS scene or MDL model file,\n"
                                 "        loose or from Data in the working directory"},
    {"build", command_build, "build [--loose] DIR\n"
                             "        make every asset: DIR/Data and DIR/Music (--loose: plain files, no Data)"},
    {"sheet", command_sheet, "sheet DIR OUT.bmp\n"
                             "        draw the built glows, flares and font into one picture"},
    {"seeds", command_seeds, "seeds DIR\n"
                             "        write small files of every kind the demo reads into DIR/archive,\n"
                             "        DIR/bmp, ... (the fuzz targets' seeds)"},
    {"icon", command_icon, ICON_USAGE "\n"
                           "        draw the program's icon into DIR: karvel-16.png to karvel-256.png\n"
                           "        and the Windows icon karvel.ico"},
    {"pose", command_pose, "pose [--u F] [--at HEIGHT] [--scale PIXELS] MODEL FRAMES OUT.bmp\n"
                           "        draw frames (e.g. 0,42,183) of a model file or character"},
};

// The stream is stdout when help was asked for and stderr after a wrong call, which keeps an
// error's text out of piped output.
static void print_usage(FILE* stream)
{
    std::fprintf(stream, "usage: karvel-data VERB ...\n"
                         "       karvel-data --help\n\n"
                         "Makes, packs and inspects the demo's data files. Verbs:\n");
    for (const Verb& verb : verbs) std::fprintf(stream, "  karvel-data %s\n", verb.usage);
}

static bool is_help(const char* word) { return std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0; }

int main(int argc, char** argv)
{
    platform_console_boxes(true);
    // Only the first word counts here; help after a verb is handled in the loop below.
    if (argc >= 2 && is_help(argv[1])) {
        print_usage(stdout);
        return 0;
    }
    for (const Verb& verb : verbs) {
        // Without a verb every row is skipped before argv[1] is compared.
        if (argc < 2 || std::strcmp(argv[1], verb.name) != 0) continue;
        // A help word anywhere after the verb wins over running it: build --loose --help prints
        // the usage of build and makes nothing.
        for (int i = 2; i < argc; ++i)
            if (is_help(argv[i])) {
                std::printf("usage: karvel-data %s\n", verb.usage);
                return 0;
            }
        // For "karvel-data list FILE" argc is 3, so the verb gets a count of 1 and FILE as
        // arguments[0].
        return verb.run(argc - 2, argv + 2);
    }
    // A missing verb gets the usage alone, an unknown one is named first; both end with 2.
    if (argc >= 2) std::fprintf(stderr, "karvel-data: unknown verb %s\n\n", argv[1]);
    print_usage(stderr);
    return 2;
}
