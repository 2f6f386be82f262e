// Reading what `assimp info` prints, for tests that compare its counts
// with our own reader's.
#pragma once

#include <string>

// The value after a label such as "Meshes:" on a line of its own, "" when
// the label is missing.
inline std::string assimp_info_value(const std::string& text, const std::string& label)
{
    size_t at = text.find("\n" + label);
    if (at == std::string::npos) return "";
    size_t end = text.find('\n', at + 1);
    std::string value = text.substr(at + 1 + label.size(), end - at - 1 - label.size());
    value.erase(0, value.find_first_not_of(' '));
    return value;
}
