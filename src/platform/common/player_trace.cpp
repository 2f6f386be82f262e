#include "platform/common/player_trace.h"

#include <cstdio>
#include <cstdlib>

bool player_tracing()
{
    const char* on = std::getenv("KARVEL_PLAYER_TRACE");
    return on && *on;
}

void trace_player_message(int code)
{
    if (!player_tracing()) return;
    std::fprintf(stderr, "player: message %d\n", code);
    std::fflush(stderr);
}

void trace_player_message(int code, const char* text)
{
    if (!player_tracing()) return;
    std::fprintf(stderr, "player: message %d \"%s\"\n", code, text);
    std::fflush(stderr);
}

void trace_player_message(int code, int first, int second)
{
    if (!player_tracing()) return;
    std::fprintf(stderr, "player: message %d %d %d\n", code, first, second);
    std::fflush(stderr);
}

void trace_player_clock(double demo_seconds, double music_seconds, double frame_seconds)
{
    if (!player_tracing()) return;
    std::fprintf(stderr, "player: clock %.3f music %.3f frame %.3f\n", demo_seconds, music_seconds, frame_seconds);
    std::fflush(stderr);
}
