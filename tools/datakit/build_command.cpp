#include "datakit/build_command.h"

#include "datakit/characters/characters.h"
#include "datakit/files.h"
#include "datakit/font/font.h"
#include "datakit/music/music.h"
#include "datakit/scenes/scenes.h"
#include "datakit/textures/textures.h"
#include "datakit/timing.h"

#include "datakit/usage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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

// Each file is renamed into place whole: a build that stops half way leaves
// the previous file, never a part of a new one.
static bool write_all(const std::string& dir, const std::vector<PackedFile>& files, std::string* error)
{
    for (const PackedFile& file : files)
        if (!put_file(dir + "/" + file.name, file.bytes, REPLACE_EXISTING, error)) return false;
    return true;
}

// Making the assets takes seconds: a folder that cannot take them is found
// before that. It is made when missing; a file is written and removed.
static bool check_target_folder(const std::string& dir, std::string* error)
{
    if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
        *error = "cannot make the folder " + printable_name(dir) + ": " + std::strerror(errno);
        return false;
    }
    std::string probe = dir + "/.karvel-data-probe";
    if (!put_file(probe, {}, REPLACE_EXISTING, error)) {
        const size_t reason = error->rfind(": ");
        *error = "cannot write into " + printable_name(dir) + (reason == std::string::npos ? "" : error->substr(reason));
        return false;
    }
    unlink(probe.c_str());
    return true;
}

int command_build(int count, char** arguments)
{
    bool loose = count == 2 && std::strcmp(arguments[0], "--loose") == 0;
    if ((count != 1 && !loose) || arguments[count - 1][0] == '-') return datakit_usage_error("build [--loose] DIR");
    std::string dir = arguments[count - 1];
    std::string error;
    if (!check_target_folder(dir, &error)) return datakit_failure(error);
    AssetSet assets;
    for (const Maker& maker : makers) {
        if (!maker.make) continue;
        std::printf("making %s\n", maker.what);
        std::fflush(stdout);
        maker.make(&assets);
    }
    if (!write_all(dir, assets.beside, &error)) return datakit_failure(error);
    if (loose) return write_all(dir, assets.packed, &error) ? 0 : datakit_failure(error);
    if (!write_archive(dir + "/Data", assets.packed, &error)) return datakit_failure(error);
    std::printf("%s/Data: %zu files\n", dir.c_str(), assets.packed.size());
    return 0;
}
