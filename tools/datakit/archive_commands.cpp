#include "datakit/archive_commands.h"

#include "datakit/archive_writer.h"
#include "datakit/files.h"

#include <cstdio>
#include <sys/stat.h>

static int fail(const std::string& message)
{
    std::fprintf(stderr, "karvel-data: %s\n", message.c_str());
    return 1;
}

int command_pack(int count, char** arguments)
{
    if (count < 1) return fail("usage: karvel-data pack ARCHIVE FILE...");
    std::vector<PackedFile> files;
    for (int i = 1; i < count; ++i) {
        PackedFile file{base_name(arguments[i]), {}};
        if (!read_file(arguments[i], &file.bytes)) return fail(std::string("cannot read ") + arguments[i]);
        files.push_back(std::move(file));
    }
    std::string error;
    if (!write_archive(arguments[0], files, &error)) return fail(error);
    return 0;
}

int command_unpack(int count, char** arguments)
{
    if (count != 2) return fail("usage: karvel-data unpack ARCHIVE DIR");
    std::vector<PackedFile> files;
    std::string error;
    if (!read_archive(arguments[0], &files, &error)) return fail(error);
    mkdir(arguments[1], 0755);
    for (const PackedFile& file : files) {
        // Entry names come from the archive: keep them inside DIR.
        if (file.name.find('/') != std::string::npos || file.name == "." || file.name == "..")
            return fail("refusing entry name \"" + file.name + "\"");
        std::string path = std::string(arguments[1]) + "/" + file.name;
        if (!write_file(path, file.bytes)) return fail("cannot write " + path);
    }
    return 0;
}

int command_list(int count, char** arguments)
{
    if (count != 1) return fail("usage: karvel-data list ARCHIVE");
    std::vector<PackedFile> files;
    std::string error;
    if (!read_archive(arguments[0], &files, &error)) return fail(error);
    for (const PackedFile& file : files) std::printf("%10zu  %s\n", file.bytes.size(), file.name.c_str());
    std::printf("%zu entries\n", files.size());
    return 0;
}
