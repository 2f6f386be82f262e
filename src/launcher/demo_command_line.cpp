/*
 * Turns the launcher's options into one command line and splits such a line back into words at
 * white space.
 */
#include "launcher/demo_command_line.h"

#include <sstream>

static constexpr size_t start_field_size = 3;

int start_seconds(const std::string& text)
{
    int seconds = 0;
    // Three digits at most keep the result within 0 to 999, and substr accepts a shorter text.
    for (char c : text.substr(0, start_field_size))
        if (c >= '0' && c <= '9') seconds = seconds * 10 + (c - '0');
    return seconds;
}

std::string build_command_line(const LauncherOptions& options)
{
    std::string line = "plx_karvel.exe pos" + std::to_string(start_seconds(options.start_text)) +
                       " res" + options.resolution + "x" + options.bits;
    // The desktop choice counts only in full screen; a window leaves it out.
    if (!options.fullscreen) line += " window";
    else if (options.desktop) line += " desktop";
    if (!options.sound) line += " nosound";
    if (options.statistics) line += " stat";
    return line;
}

std::vector<std::string> demo_arguments(const std::string& command_line)
{
    std::istringstream words(command_line);
    std::vector<std::string> arguments;
    std::string word;
    words >> word;  // the program's own name
    while (words >> word) arguments.push_back(word);
    return arguments;
}
