#include "datakit/archive_commands.h"

#include "datakit/archive_writer.h"
#include "datakit/files.h"

#include <cstdio>
#include <strings.h>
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

// Entry names come from the archive: they must stay inside the target folder.
static bool safe_entry_name(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

// The demo reads the first of several entries whose names differ only in
// case; the later ones are never seen, so they are not unpacked either.
static bool seen_before(const std::vector<PackedFile>& files, size_t index)
{
    for (size_t i = 0; i < index; ++i)
        if (strcasecmp(files[i].name.c_str(), files[index].name.c_str()) == 0) return true;
    return false;
}

int command_unpack(int count, char** arguments)
{
    if (count != 2) return fail("usage: karvel-data unpack ARCHIVE DIR");
    std::vector<PackedFile> files;
    std::string error;
    if (!read_archive(arguments[0], &files, &error)) return fail(error);
    for (const PackedFile& file : files)
        if (!safe_entry_name(file.name)) return fail("refusing entry name \"" + file.name + "\"");
    mkdir(arguments[1], 0755);
    for (size_t i = 0; i < files.size(); ++i) {
        if (seen_before(files, i)) {
            std::fprintf(stderr, "karvel-data: skipping \"%s\": an earlier entry has that name\n",
                         files[i].name.c_str());
            continue;
        }
        std::string path = std::string(arguments[1]) + "/" + files[i].name;
        if (!write_file(path, files[i].bytes)) return fail("cannot write " + path);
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
