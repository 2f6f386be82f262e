/*
 * Gives a test its own directory under the system's temporary path and deletes it with its
 * contents on destruction. ChangeDir switches the working directory of the whole process and
 * restores it in its destructor, so one that enters a TempDir belongs after it in declaration
 * order.
 */
#include "support/temp_dir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "karvel-test-XXXXXX").string();
    // mkdtemp overwrites the six X in place, hence the writable buffer.
    char* made = mkdtemp(pattern.data());
    path = made ? made : "";
}

TempDir::~TempDir()
{
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

void TempDir::write(const std::string& name, const std::string& bytes) const
{
    std::ofstream(file(name), std::ios::binary) << bytes;
}

void TempDir::write(const std::string& name, const std::vector<unsigned char>& bytes) const
{
    std::ofstream out(file(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::read(const std::string& name) const
{
    std::ifstream in(file(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool TempDir::exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

ChangeDir::ChangeDir(const std::string& dir)
{
    previous = std::filesystem::current_path().string();
    std::filesystem::current_path(dir);
}

ChangeDir::~ChangeDir() { std::filesystem::current_path(previous); }
