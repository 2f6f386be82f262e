#include "datakit/files.h"

#include <cstdio>

bool read_file(const std::string& path, std::vector<unsigned char>* bytes)
{
    FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream) return false;
    bytes->clear();
    unsigned char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, stream)) > 0) bytes->insert(bytes->end(), chunk, chunk + got);
    bool ok = !std::ferror(stream);
    std::fclose(stream);
    return ok;
}

bool write_file(const std::string& path, const std::vector<unsigned char>& bytes)
{
    FILE* stream = std::fopen(path.c_str(), "wb");
    if (!stream) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    return std::fclose(stream) == 0 && ok;
}

std::string base_name(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
