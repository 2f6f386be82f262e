#include "datakit/build_command.h"

#include "datakit/characters/characters.h"
#include "datakit/files.h"
#include "datakit/font/font.h"
#include "datakit/music/music.h"
#include "datakit/scenes/scenes.h"
#include "datakit/textures/textures.h"
#include "datakit/timing.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

// Each maker adds the files of one kind of asset. Every maker is
// deterministic: two builds give identical bytes.
struct Maker {
    const char* what;
    void (*make)(AssetSet* assets);
};

static const Maker makers[] = {
    {"glow and flare textures", make_textures},
    {"font", make_font},
    {"timing", make_timing},
    {"soundtrack", make_music},
    {"characters", make_characters},
    {"scenes", make_scenes},
};

static int fail(const std::string& message)
{
    std::fprintf(stderr, "karvel-data: %s\n", message.c_str());
    return 1;
}

static bool write_all(const std::string& dir, const std::vector<PackedFile>& files)
{
    for (const PackedFile& file : files)
        if (!write_file(dir + "/" + file.name, file.bytes)) return false;
    return true;
}

int command_build(int count, char** arguments)
{
    bool loose = count == 2 && std::strcmp(arguments[0], "--loose") == 0;
    if (count != 1 && !loose) return fail("usage: karvel-data build [--loose] DIR");
    std::string dir = arguments[count - 1];
    mkdir(dir.c_str(), 0755);
    AssetSet assets;
    for (const Maker& maker : makers) {
        if (!maker.make) continue;
        std::printf("making %s\n", maker.what);
        std::fflush(stdout);
        maker.make(&assets);
    }
    if (!write_all(dir, assets.beside)) return fail("cannot write into " + dir);
    if (loose) return write_all(dir, assets.packed) ? 0 : fail("cannot write into " + dir);
    std::string error;
    if (!write_archive(dir + "/Data", assets.packed, &error)) return fail(error);
    std::printf("%s/Data: %zu files\n", dir.c_str(), assets.packed.size());
    return 0;
}
