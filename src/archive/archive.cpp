/*
 * Opens assets by name and hands out slots of one shared handle table. data_open looks for a disk
 * file first, as written and then ignoring case, and after that searches the mounted archive's
 * directory. A disk or memory file has a FILE of its own in its slot, while a packed entry stores
 * only its directory index and relies on the mounted archive. Mounting drops the previous archive
 * and closes all handles.
 */
#include "archive/archive.h"

#include "platform/memory_file.h"
#include "shell/log.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

DataArchive data_archive;

void data_close_all()
{
    for (DataHandle& handle : data_archive.handles) {
        // Slots for packed entries have no FILE of their own, and the shared stream must not be
        // closed here.
        if (handle.file) std::fclose(handle.file);
        handle = {false, -1, nullptr};
    }
}

static void read_directory(const char* archive_name)
{
    char error[256];
    if (!read_archive_directory(data_archive.stream, &data_archive.directory, error, sizeof error)) {
        // Closed and cleared before the error is raised, so that no stream to a rejected archive
        // stays mounted.
        std::fclose(data_archive.stream);
        data_archive.stream = nullptr;
        fatal_errorf("The archive \"%s\" is damaged: %s", archive_name, error);
    }
}

int data_mount(const char* archive_name)
{
    data_unmount();
    data_archive.stream = std::fopen(archive_name, "rb");
    // When the file is missing, the directory stays empty from data_unmount and name searches find
    // nothing packed.
    if (data_archive.stream) read_directory(archive_name);
    return 0;
}

int data_mount_bytes(const void* bytes, size_t size, const char* label)
{
    data_unmount();
    data_archive.stream = open_memory_file(bytes, size);
    if (!data_archive.stream) fatal_errorf("Out of memory for the archive \"%s\"", label);
    read_directory(label);
    return 0;
}

void data_unmount()
{
    // Handles go first, because packed ones refer to the directory that is emptied below.
    data_close_all();
    if (data_archive.stream) std::fclose(data_archive.stream);
    data_archive.stream = nullptr;
    // Lookups stop at count, so the old entries need no clearing.
    data_archive.directory.count = 0;
}

static bool same_name(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    // True only if both names ended together: "ab" against "abc" compares the terminator with 'c'.
    return *a == *b;
}

// Only a plain file overrides a packed entry: a folder of the same name
// would open, but read nothing.
static FILE* open_plain_file(const std::string& path, const char* mode)
{
    std::error_code error;
    // The error_code form reports a failure as false instead of throwing. As the file must already
    // exist, a write mode cannot create one.
    if (!fs::is_regular_file(path, error)) return nullptr;
    return std::fopen(path.c_str(), mode);
}

// Asset names come from files written on a system that ignores case; on
// disk, a name that does not exist as written is matched without case in
// its folder.
static FILE* open_disk_file(const char* name, const char* mode)
{
    if (FILE* file = open_plain_file(name, mode)) return file;
    std::string path = name;
    size_t slash = path.rfind('/');
    // "maps/Hall.tga" splits into "maps" and "Hall.tga"; only the last part is matched without
    // case, so the folder must be spelt as on disk.
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::error_code error;
    // A folder that is missing or cannot be read sets error, which ends the search without an
    // exception.
    for (fs::directory_iterator item(folder, error), end; !error && item != end; item.increment(error)) {
        const std::string found = item->path().filename().string();
        if (!same_name(found.c_str(), base.c_str())) continue;
        if (FILE* file = open_plain_file(folder + "/" + found, mode)) return file;
    }
    return nullptr;
}

static int find_entry(const char* name)
{
    // With duplicate names the first entry wins.
    for (int i = 0; i < data_archive.directory.count; ++i)
        if (same_name(data_archive.directory.entries[i].name, name)) return i;
    return -1;
}

static int free_slot(const char* name)
{
    for (int i = 0; i < DATA_MAX_HANDLES; ++i)
        if (!data_archive.handles[i].in_use) return i;
    // fatal_errorf does not return, so no value follows.
    fatal_errorf("Too many open files: all %d handles are in use when opening %s", DATA_MAX_HANDLES, name);
}

int data_open(const char* name, const char* mode)
{
    int slot = free_slot(name);
    DataHandle* handle = &data_archive.handles[slot];
    *handle = {false, -1, nullptr};
    // mode applies to disk files only; a packed entry ignores it.
    handle->file = open_disk_file(name, mode);
    if (!handle->file) {
        handle->entry = find_entry(name);
        // in_use is still false, so a failed open leaves the slot free.
        if (handle->entry < 0) return -1;
    }
    handle->in_use = true;
    return slot;
}

int data_open_bytes(const void* bytes, size_t size, const char* name)
{
    int slot = free_slot(name);
    FILE* file = open_memory_file(bytes, size);
    if (!file) fatal_errorf("Out of memory for %s", name);
    data_archive.handles[slot] = {true, -1, file};
    return slot;
}

void data_close(int handle)
{
    // Also lets a caller pass on the -1 of a failed open.
    if (handle < 0 || handle >= DATA_MAX_HANDLES) return;
    DataHandle* slot = &data_archive.handles[handle];
    if (slot->file) std::fclose(slot->file);
    *slot = {false, -1, nullptr};
}
