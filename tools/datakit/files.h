// Small file helpers of the data kit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// False with errno saying why when the file cannot be read whole.
bool read_file(const std::string& path, std::vector<unsigned char>* bytes);
bool write_file(const std::string& path, const std::vector<unsigned char>& bytes);
// Appends the count low bytes of value, least significant first.
void put_le(std::vector<unsigned char>* out, uint32_t value, int count);
// The part of a path after its last slash.
std::string base_name(const std::string& path);
// The part before it: "." for a bare name, "/" for a name at the root.
std::string folder_name(const std::string& path);

// How a file is put where another may already be.
enum FileWrite {
    KEEP_EXISTING,     // refuse when the name is taken (by anything, a link too)
    REPLACE_EXISTING,  // rename the new file over the old one
};

// Writes bytes under name in the folder open as folder_fd: first into a new
// hidden file beside it, then linked or renamed into place, so the name
// holds either the old file or the whole new one, never a part. Never
// follows a symbolic link at name: a link is refused or replaced itself.
// False with a message in error.
bool put_file_in_folder(int folder_fd, const std::string& name, const std::vector<unsigned char>& bytes,
                        FileWrite mode, std::string* error);
// The same for a path: its folder is opened and the file put there.
bool put_file(const std::string& path, const std::vector<unsigned char>& bytes, FileWrite mode, std::string* error);
// A name as it may be printed on a terminal: control characters,
// backslashes and bytes above 126 come out as \xNN.
std::string printable_name(const std::string& name);
// True when the name holds a byte below 32 or 127.
bool has_control_character(const std::string& name);
