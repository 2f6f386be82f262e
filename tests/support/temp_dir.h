// A fresh directory per test, removed afterwards.
#pragma once

#include <string>
#include <vector>

struct TempDir {
    std::string path;
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return path + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const;
    void write(const std::string& name, const std::vector<unsigned char>& bytes) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
};

// Runs a function with the working directory switched to dir.
struct ChangeDir {
    std::string previous;
    explicit ChangeDir(const std::string& dir);
    ~ChangeDir();
};
