/*
 * Finds the demo's program file and starts it with the words of the command line built from the
 * options.
 */
#include "launcher/start_demo.h"

#include "launcher/demo_command_line.h"
#include "platform/process_start.h"
#include "platform/program_lookup.h"

const char* const demo_program_name = "plx_karvel";
const char* const start_failed_text = "Something went wrong, maybe PLX_KARVEL.EXE is not present";

bool start_demo(const LauncherOptions& options, std::string* reason)
{
    std::string program = find_program(demo_program_name, current_program_search());
    if (program.empty()) {
        *reason = std::string(demo_program_name) +
                  " is neither beside the launcher, nor in the working directory, nor on the PATH";
        return false;
    }
    // The line's own program name is dropped by demo_arguments; the path found above says what
    // runs.
    return start_detached(program, demo_arguments(build_command_line(options)), reason);
}
