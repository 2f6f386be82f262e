/*
 * Turns a list of PackedFile into an archive and back. An archive is a two-byte count, then one
 * record per file with name, offset and size, then the contents in the same order. Writing checks
 * the limits first, builds the whole archive in memory and hands it to put_file; reading takes the
 * directory first and then seeks to each entry.
 */
#include "datakit/archive_writer.h"

#include "archive/archive_format.h"
#include "datakit/files.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

static bool check_files(const std::vector<PackedFile>& files, std::string* error)
{
    if (files.size() > ARCHIVE_MAX_ENTRIES) {
        *error = "at most " + std::to_string(ARCHIVE_MAX_ENTRIES) + " files fit in an archive";
        return false;
    }
    // Summed in 64 bits so that it cannot wrap before the comparison with UINT32_MAX. Passing this
    // check is what makes the 32-bit casts in write_archive lossless.
    uint64_t total = 2 + ARCHIVE_RECORD_SIZE * files.size();
    for (const PackedFile& file : files) {
        if (file.name.empty() || file.name.size() >= ARCHIVE_NAME_SIZE) {
            *error = "\"" + file.name + "\": entry names have 1 to 31 characters";
            return false;
        }
        total += file.bytes.size();
    }
    if (total > UINT32_MAX) {
        *error = "the archive would be larger than 4 GiB";
        return false;
    }
    return true;
}

bool write_archive(const std::string& path, const std::vector<PackedFile>& files, std::string* error,
                   FileWrite mode)
{
    if (!check_files(files, error)) return false;
    std::vector<unsigned char> out;
    put_le(&out, static_cast<uint32_t>(files.size()), 2);
    // Contents start right after the directory. With 40-byte records, two files of 10 and 5 bytes
    // get offsets 82 and 92. Records and contents must be written in the same order for this to
    // hold.
    uint32_t offset = static_cast<uint32_t>(2 + ARCHIVE_RECORD_SIZE * files.size());
    for (const PackedFile& file : files) {
        // Zero-filled, so the name is padded and ends in a zero byte; check_files has made sure
        // there is room for one.
        char name[ARCHIVE_NAME_SIZE] = {};
        std::memcpy(name, file.name.data(), file.name.size());
        out.insert(out.end(), name, name + ARCHIVE_NAME_SIZE);
        put_le(&out, offset, 4);
        put_le(&out, static_cast<uint32_t>(file.bytes.size()), 4);
        offset += static_cast<uint32_t>(file.bytes.size());
    }
    for (const PackedFile& file : files) out.insert(out.end(), file.bytes.begin(), file.bytes.end());
    return put_file(path, out, mode, error);
}

bool read_archive(const std::string& path, std::vector<PackedFile>* files, std::string* error)
{
    FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream) {
        *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    // Static, so it is shared between calls: two threads must not read archives at the same time.
    static ArchiveDirectory directory;
    char reason[256];
    bool ok = read_archive_directory(stream, &directory, reason, sizeof reason);
    if (!ok) *error = path + ": " + reason;
    for (int i = 0; ok && i < directory.count; ++i) {
        const ArchiveEntry& entry = directory.entries[i];
        PackedFile file{entry.name, std::vector<unsigned char>(entry.size)};
        std::fseek(stream, static_cast<long>(entry.offset), SEEK_SET);
        ok = std::fread(file.bytes.data(), 1, entry.size, stream) == entry.size;
        if (!ok) *error = path + ": cannot read entry " + entry.name;
        // Appended even when the read fell short, and after whatever the list held before, so the
        // caller may use the list only when the result is true.
        files->push_back(std::move(file));
    }
    std::fclose(stream);
    return ok;
}
