/*
 * Reads and writes whole files, splits paths and makes names fit for messages. put_file opens the
 * folder of its path and put_file_in_folder is given one; both then go through place_file, which
 * fills a temporary file and only afterwards gives it the final name. write_file has no such step:
 * it empties the target as soon as it opens it.
 */
#include "datakit/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

bool read_file(const std::string& path, std::vector<unsigned char>* bytes)
{
    FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream) return false;
    // Cleared only after the open succeeded, so a file that cannot be opened leaves the caller's
    // bytes as they were.
    bytes->clear();
    unsigned char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, stream)) > 0) bytes->insert(bytes->end(), chunk, chunk + got);
    // fread returns 0 both at the end and on an error; only ferror tells them apart.
    bool ok = !std::ferror(stream);
    const int saved = errno;  // why reading failed, for the caller's message
    std::fclose(stream);
    errno = saved;
    return ok;
}

bool write_file(const std::string& path, const std::vector<unsigned char>& bytes)
{
    FILE* stream = std::fopen(path.c_str(), "wb");
    if (!stream) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    // fclose stands first so that it runs even after a short write. It also flushes the buffer, so
    // a full disk may show up only here.
    return std::fclose(stream) == 0 && ok;
}

std::string base_name(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    // A path ending in a slash gives an empty name: "a/b/" splits into "a/b" and "".
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folder_name(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

static bool write_all(int fd, const std::vector<unsigned char>& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        // A signal before any byte was written is no failure, so the same part is tried again. A
        // short write just moves done forward.
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// A new hidden file in the folder, named after the final name; -1 when none
// could be made.
static int open_new_temporary(int folder_fd, std::string* temporary)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = ".karvel-" + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".part";
        // O_EXCL makes the call fail when the name exists, even as a link, so no other file is
        // ever opened or emptied.
        int fd = openat(folder_fd, temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a taken name is worth another attempt. Other errors return at once with errno
        // intact for the message.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

static bool fail_with(std::string* error, const std::string& name, const char* what)
{
    *error = "cannot write " + printable_name(name) + ": " + what;
    return false;
}

// shown: the name the messages give.
static bool place_file(int folder_fd, const std::string& name, const std::string& shown,
                       const std::vector<unsigned char>& bytes, FileWrite mode, std::string* error)
{
    std::string temporary;
    int fd = open_new_temporary(folder_fd, &temporary);
    if (fd < 0) return fail_with(error, shown, std::strerror(errno));
    // The data is synced before the file gets its final name, so that name should not appear ahead
    // of the contents.
    bool written = write_all(fd, bytes) && fsync(fd) == 0;
    int saved = errno;
    // A failed close counts as a failed write, but it must not replace the errno of an earlier
    // failure.
    if (close(fd) != 0 && written) written = false, saved = errno;
    if (!written) {
        unlinkat(folder_fd, temporary.c_str(), 0);
        return fail_with(error, shown, std::strerror(saved));
    }
    // link() never replaces: the name stays as it was when it is taken.
    int placed = mode == REPLACE_EXISTING ? renameat(folder_fd, temporary.c_str(), folder_fd, name.c_str())
                                          : linkat(folder_fd, temporary.c_str(), folder_fd, name.c_str(), 0);
    saved = errno;
    // After linkat the file has two names, so the temporary one goes whether or not the link was
    // made. A successful rename has already used it up.
    if (placed != 0 || mode == KEEP_EXISTING) unlinkat(folder_fd, temporary.c_str(), 0);
    if (placed == 0) return true;
    if (saved == EEXIST && mode == KEEP_EXISTING)
        return fail_with(error, shown, "it exists (give --force to replace it)");
    // Reached with EEXIST only when replacing, where rename reports a folder that is not empty
    // this way.
    if (saved == EISDIR || saved == ENOTEMPTY || saved == EEXIST)
        return fail_with(error, shown, "a folder has that name");
    return fail_with(error, shown, std::strerror(saved));
}

bool put_file_in_folder(int folder_fd, const std::string& name, const std::vector<unsigned char>& bytes,
                        FileWrite mode, std::string* error)
{
    return place_file(folder_fd, name, name, bytes, mode, error);
}

bool put_file(const std::string& path, const std::vector<unsigned char>& bytes, FileWrite mode, std::string* error)
{
    // Holding the folder open keeps the temporary and the final name in the same folder, even if
    // the path is renamed meanwhile.
    int folder_fd = open(folder_name(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd < 0) {
        *error = "cannot write " + printable_name(path) + ": " + std::strerror(errno);
        return false;
    }
    bool ok = place_file(folder_fd, base_name(path), path, bytes, mode, error);
    close(folder_fd);
    return ok;
}

bool has_control_character(const std::string& name)
{
    // The bytes are taken as unsigned; as signed char, those above 127 would be negative and count
    // as below 32.
    for (unsigned char c : name)
        if (c < 32 || c == 127) return true;
    return false;
}

std::string printable_name(const std::string& name)
{
    std::string shown;
    for (unsigned char c : name) {
        // The backslash is escaped too, so a real newline, shown as \x0a, differs from a name
        // containing those four characters.
        if (c >= 32 && c < 127 && c != '\\') {
            shown += static_cast<char>(c);
            continue;
        }
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02x", c);
        shown += escape;
    }
    return shown;
}

void put_le(std::vector<unsigned char>* out, uint32_t value, int count)
{
    // count may be at most 4, since shifting a 32-bit value by 32 is undefined. 0x1234 with count
    // 2 appends 0x34, 0x12.
    for (int i = 0; i < count; ++i) out->push_back(static_cast<unsigned char>(value >> (8 * i)));
}
