/*
 * Prints one line per message if the environment asks for it. The variable is read again on every
 * call, and each line is flushed at once so that it is out even if the program stops right after.
 */
#include "platform/common/player_trace.h"

#include <cstdio>
#include <cstdlib>

static bool tracing()
{
    const char* on = std::getenv("KARVEL_PLAYER_TRACE");
    return on && *on;
}

void trace_player_message(int code)
{
    if (!tracing()) return;
    std::fprintf(stderr, "player: message %d\n", code);
    std::fflush(stderr);
}

// The text goes straight to %s, so it must not be null while tracing is on.
void trace_player_message(int code, const char* text)
{
    if (!tracing()) return;
    std::fprintf(stderr, "player: message %d \"%s\"\n", code, text);
    std::fflush(stderr);
}

void trace_player_message(int code, int first, int second)
{
    if (!tracing()) return;
    std::fprintf(stderr, "player: message %d %d %d\n", code, first, second);
    std::fflush(stderr);
}
