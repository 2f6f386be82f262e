/*
 * Packs files into an archive, unpacks one into a folder and lists one, each as a command that
 * returns its exit status. Packing and unpacking turn a leading --force into a FileWrite mode and
 * pass it down to the code that writes. Both hold the complete PackedFile list in memory and check
 * its names before the first write, so a refused name leaves the disk as it was. Unpacking then
 * works through one open folder descriptor, used for the name check and for the writes alike.
 */
#include "datakit/archive_commands.h"

#include "datakit/archive_writer.h"
#include "datakit/files.h"
#include "datakit/usage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

// A leading --force lets the command replace files that exist.
static FileWrite take_force(int* count, char*** arguments)
{
    if (*count == 0 || std::strcmp((*arguments)[0], "--force") != 0) return KEEP_EXISTING;
    // Both are the caller's own variables: after "--force Data logo.bmp" the count drops from 3 to
    // 2 and arguments[0] is "Data". In any other place --force is taken as an ordinary argument.
    --*count;
    ++*arguments;
    return REPLACE_EXISTING;
}

// Entry names come from the archive or from the user's files: they must
// stay inside the target folder and print as what they are.
static std::string entry_name_problem(const std::string& name)
{
    if (has_control_character(name)) return "it holds control characters";
    // The dot names contain no slash, so the test below would let them through.
    if (name.empty() || name == "." || name == "..") return "it is no file name";
    if (name.find('/') != std::string::npos) return "it holds a slash";
    return "";
}

// The demo reads the first of several entries whose names differ only in
// case; the later ones are never seen.
static int earlier_index(const std::vector<PackedFile>& files, size_t index)
{
    // Compares only with entries before this one, so the first of a group gets -1 and is kept.
    // With "A.bmp", "b.bmp", "a.BMP", index 2 gives 0 and the others give -1.
    for (size_t i = 0; i < index; ++i)
        if (strcasecmp(files[i].name.c_str(), files[index].name.c_str()) == 0) return static_cast<int>(i);
    return -1;
}

// Reads each input before write_archive is called, so an unreadable file or a name clash on the
// last argument leaves no archive behind and an old one untouched.
int command_pack(int count, char** arguments)
{
    const FileWrite mode = take_force(&count, &arguments);
    if (count < 1) return datakit_usage_error(PACK_USAGE);
    std::vector<PackedFile> files;
    for (int i = 1; i < count; ++i) {
        PackedFile file{base_name(arguments[i]), {}};
        std::string problem = entry_name_problem(file.name);
        if (!problem.empty())
            return datakit_failure("refusing " + printable_name(arguments[i]) + " as an entry name: " + problem);
        // files[j] came from arguments[j + 1], because arguments[0] is the archive and each
        // earlier file was either added or ended the command. Skipping a file instead of returning
        // would make this message name the wrong path.
        for (size_t j = 0; j < files.size(); ++j)
            if (strcasecmp(files[j].name.c_str(), file.name.c_str()) == 0)
                return datakit_failure("refusing " + printable_name(arguments[i]) + ": " + printable_name(arguments[j + 1]) +
                            " has the same entry name \"" + printable_name(files[j].name) +
                            "\" and the demo would only ever read the first");
        // The message uses errno, so no other call may come between the failed read and strerror.
        if (!read_file(arguments[i], &file.bytes))
            return datakit_failure("cannot read " + printable_name(arguments[i]) + ": " + std::strerror(errno));
        files.push_back(std::move(file));
    }
    std::string error;
    if (!write_archive(arguments[0], files, &error, mode)) return datakit_failure(error);
    return 0;
}

// The target folder: made when missing; refused when it is a symbolic link
// or no folder. Opened without following links; -1 after a message.
static int open_target_folder(const char* path)
{
    // EEXIST is also what an ordinary file of that name gives; O_DIRECTORY in the open below turns
    // that down.
    if (mkdir(path, 0755) != 0 && errno != EEXIST) {
        datakit_failure(std::string("cannot make the folder ") + printable_name(path) + ": " + std::strerror(errno));
        return -1;
    }
    struct stat status;
    // This test is there for the clearer message. O_NOFOLLOW makes the open itself fail on a link,
    // whatever lstat saw.
    if (lstat(path, &status) == 0 && S_ISLNK(status.st_mode)) {
        datakit_failure(std::string("refusing ") + printable_name(path) + ": it is a symbolic link, not a folder");
        return -1;
    }
    // On success the caller owns the descriptor and must close it.
    int fd = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) datakit_failure(std::string("cannot open the folder ") + printable_name(path) + ": " + std::strerror(errno));
    return fd;
}

// Without --force nothing is written when any entry's name is taken.
static bool check_names_free(int folder_fd, const std::vector<PackedFile>& files, const char* folder)
{
    for (size_t i = 0; i < files.size(); ++i) {
        struct stat status;
        // Later duplicates are passed over because unpack_into does not write them.
        // AT_SYMLINK_NOFOLLOW looks at the name itself, so even a link pointing nowhere counts as
        // taken.
        if (earlier_index(files, i) >= 0 ||
            fstatat(folder_fd, files[i].name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        datakit_failure(std::string("refusing to replace ") + printable_name(folder) + "/" + printable_name(files[i].name) +
             ": it exists (give --force to replace it)");
        return false;
    }
    return true;
}

static int unpack_into(int folder_fd, const std::vector<PackedFile>& files, FileWrite mode, const char* folder)
{
    // Checks the whole list before writing, so a clash on the last entry does not leave the first
    // ones unpacked. A write that fails later does leave the earlier files in place.
    if (mode == KEEP_EXISTING && !check_names_free(folder_fd, files, folder)) return 1;
    for (size_t i = 0; i < files.size(); ++i) {
        if (earlier_index(files, i) >= 0) {
            std::fprintf(stderr, "karvel-data: skipping \"%s\": an earlier entry has that name\n",
                         printable_name(files[i].name).c_str());
            continue;
        }
        std::string error;
        if (!put_file_in_folder(folder_fd, files[i].name, files[i].bytes, mode, &error))
            return datakit_failure(printable_name(folder) + ": " + error);
    }
    return 0;
}

int command_unpack(int count, char** arguments)
{
    const FileWrite mode = take_force(&count, &arguments);
    if (count != 2) return datakit_usage_error(UNPACK_USAGE);
    std::vector<PackedFile> files;
    std::string error;
    if (!read_archive(arguments[0], &files, &error)) return datakit_failure(error);
    // Comes before open_target_folder, so an archive with a refused name does not even create the
    // folder.
    for (const PackedFile& file : files) {
        std::string problem = entry_name_problem(file.name);
        if (!problem.empty()) return datakit_failure("refusing entry name \"" + printable_name(file.name) + "\": " + problem);
    }
    int folder_fd = open_target_folder(arguments[1]);
    if (folder_fd < 0) return 1;
    int result = unpack_into(folder_fd, files, mode, arguments[1]);
    close(folder_fd);
    return result;
}

// Shows names that unpacking would refuse and counts duplicates too, so it can be used to see why
// an archive is turned down.
int command_list(int count, char** arguments)
{
    if (count != 1) return datakit_usage_error(LIST_USAGE);
    std::vector<PackedFile> files;
    std::string error;
    if (!read_archive(arguments[0], &files, &error)) return datakit_failure(error);
    for (const PackedFile& file : files)
        std::printf("%10zu  %s\n", file.bytes.size(), printable_name(file.name).c_str());
    std::printf("%zu entries\n", files.size());
    return 0;
}
