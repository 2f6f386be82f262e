/*
 * Turns fatal errors into exceptions and puts the shared tables back between inputs, so that one
 * process can run many of them. start_fuzzing sets this up once and notes how many textures exist;
 * end_input later drops whatever was added above that number. A broken invariant aborts instead of
 * throwing, so accepted cannot mistake it for a refusal.
 */
#include "fuzz_support.h"

#include "archive/archive.h"
#include "shell/log.h"
#include "textures/texture.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

static int first_fuzz_texture = 0;

// KARVEL_FUZZ_SHOW_REFUSALS=yes prints why each input was refused, to see
// whether seeds get past the checks.
static void throw_refused(const char* text)
{
    static const bool show = std::getenv("KARVEL_FUZZ_SHOW_REFUSALS") != nullptr;
    if (show) std::fprintf(stderr, "refused: %s\n", text);
    throw Refused{};
}

// mkdtemp writes the final name over the X's, so this must be a writable array;
// remove_empty_folder reads the result.
static char empty_folder[] = "/tmp/karvel-fuzz-XXXXXX";

static void remove_empty_folder() { rmdir(empty_folder); }

// A fresh empty folder under the system's temporary folder, removed at exit.
static void enter_empty_folder()
{
    if (!mkdtemp(empty_folder) || chdir(empty_folder) != 0) {
        std::perror("karvel fuzz: cannot make an empty working folder");
        std::abort();
    }
    std::atexit(remove_empty_folder);
}

void start_fuzzing()
{
    static bool started = false;
    if (started) return;
    started = true;
    set_fatal_error_handler(throw_refused);
    textures_without_gl = true;
    first_fuzz_texture = texture_count;
    enter_empty_folder();
}

void end_input()
{
    data_close_all();
    for (int id = first_fuzz_texture; id < texture_count; ++id) {
        std::free(textures[id].pixels);
        textures[id] = {};
    }
    // Going back to the first id lets each input number its textures from the same start.
    texture_count = first_fuzz_texture;
}

void invariant_broken(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::fputs("invariant broken: ", stderr);
    std::vfprintf(stderr, format, arguments);
    std::fputc('\n', stderr);
    va_end(arguments);
    std::abort();
}
