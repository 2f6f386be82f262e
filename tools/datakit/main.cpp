// karvel-data: makes, packs and inspects the demo's data files.
#include "datakit/archive_commands.h"
#include "datakit/build_command.h"
#include "datakit/characters/pose_command.h"
#include "datakit/scene3ds/inspect_command.h"
#include "datakit/seeds_command.h"
#include "datakit/sheet_command.h"
#include "platform/message_box.h"

#include <cstdio>
#include <cstring>

struct Verb {
    const char* name;
    int (*run)(int count, char** arguments);
    const char* usage;
};

static const Verb verbs[] = {
    {"pack", command_pack, "pack ARCHIVE FILE...   write an archive of the files"},
    {"unpack", command_unpack, "unpack ARCHIVE DIR     write every entry of an archive into DIR"},
    {"list", command_list, "list ARCHIVE           show the entries of an archive"},
    {"inspect", command_inspect, "inspect FILE [SECONDS] show what the demo loads from a 3DS scene file"},
    {"build", command_build, "build [--loose] DIR    make every asset: DIR/Data and DIR/Music\n"
                             "                         (--loose: plain files instead of Data)"},
    {"sheet", command_sheet, "sheet DIR OUT.bmp      draw the built glows, flares and font into one picture"},
    {"seeds", command_seeds, "seeds DIR              write small files of every kind the demo reads into\n"
                             "                         DIR/archive, DIR/bmp, ... (the fuzz targets' seeds)"},
    {"pose", command_pose, "pose [--u F] MODEL FRAMES OUT.bmp  draw frames (e.g. 0,42,183) of a model file or character"},
};

static int usage()
{
    std::fprintf(stderr, "usage: karvel-data VERB ...\n");
    for (const Verb& verb : verbs) std::fprintf(stderr, "  karvel-data %s\n", verb.usage);
    return 2;
}

int main(int argc, char** argv)
{
    platform_console_boxes(true);
    if (argc < 2) return usage();
    for (const Verb& verb : verbs)
        if (std::strcmp(argv[1], verb.name) == 0) return verb.run(argc - 2, argv + 2);
    return usage();
}
