// Command lines for CreateProcess: the words joined so that the C
// library's parser of the started program gives them back exactly.
// No Windows in here: it is tested on every system.
#pragma once

#include <string>
#include <vector>

// One word, quoted when it is empty or holds blanks or quotes; the
// backslashes before a quote (and before the closing quote) doubled.
std::string quote_argument(const std::string& word);
// The words quoted and joined with single spaces.
std::string join_command_line(const std::vector<std::string>& words);
