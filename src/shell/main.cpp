// plx_karvel: the demo.
#include "platform/signals.h"
#include "platform/system.h"
#include "shell/command_line.h"
#include "shell/record_plan.h"
#include "shell/settings.h"
#include "shell/startup.h"

#include <cstdio>
#include <string>
#include <vector>

// Recorded runs need no display and nobody to answer a box: they render
// off screen, at any size, in a window the desktop never shows.
static std::string recorded_run_words()
{
    set_environment("SDL_VIDEODRIVER", "offscreen", true);
    set_environment("KARVEL_UNATTENDED", "yes", false);
    char words[64];
    std::snprintf(words, sizeof words, "window nosound res%dx%dx32", record_plan.width, record_plan.height);
    return words;
}

// Takes the text by value, so only the copy is lowered and the caller's text keeps its case.
static std::string lowered(std::string text)
{
    lower_case(text.data());
    return text;
}

// Ends in karvel_main with one command-line text for both kinds of run: recorded runs fill
// record_plan and get their words from recorded_run_words, live runs pass on their arguments once
// the checks accept them.
int main(int argc, char** argv)
{
    end_at_once_on_signals("plx_karvel");
    keep_freed_memory();
    std::string text;
    if (wants_options(argc - 1, argv + 1)) {
        int result = parse_record_options(argc - 1, argv + 1, &record_plan);
        // 1 means that the help was printed, which is a success; any other nonzero result is the
        // exit code of a problem already reported.
        if (result == 1) return 0;
        if (result != 0) return result;
        text = recorded_run_words();
    } else {
        text = join_arguments(argc - 1, argv + 1);
        if (!start_offset_readable(lowered(text).c_str()))
            return command_line_error("the start second after \"pos\" must be a number of at least 0, like pos60");
        const std::string problem = res_problem(lowered(text).c_str(), &settings);
        if (!problem.empty()) return command_line_error(problem);
    }
    // The vector gives karvel_main a null-terminated text it may write to, still in the case it
    // was typed in.
    std::vector<char> command_line(text.begin(), text.end());
    command_line.push_back('\0');
    return karvel_main(command_line.data());
}
