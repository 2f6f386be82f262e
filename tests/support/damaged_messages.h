// Checks of what a refused damaged file says. Header-only, so the sanitizer
// build of the tests can use it too.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

// The message names the file and shows no byte that cannot be printed (a
// damaged name's bytes come as \xNN); line feeds may part it.
inline void expect_names_the_file(const std::string& message, const std::string& file)
{
    EXPECT_NE(message.find(file), std::string::npos) << "the file is not named: " << message;
    const auto unprintable = [](unsigned char c) { return (c < 0x20 && c != '\n') || c >= 0x7f; };
    EXPECT_TRUE(std::none_of(message.begin(), message.end(), unprintable)) << "raw bytes in: " << message;
}

// The message names the kind of thing that is wrong.
inline void expect_names_a_kind(const std::string& message)
{
    static const char* const kinds[] = {"mesh",  "material", "camera", "node",     "face",   "texture", "frame",
                                        "key",   "chunk",    "light",  "vertices", "vertex", "skin",    "triangle",
                                        "header", "model"};
    std::string lower = message;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_TRUE(std::any_of(std::begin(kinds), std::end(kinds),
                            [&](const char* kind) { return lower.find(kind) != std::string::npos; }))
        << "no kind of thing named in: " << message;
}
