// A player that takes every message and plays nothing.
#include "platform/music_player.h"

#include "platform/common/player_trace.h"

// Holds no state; it exists so that player_new has a real object to hand out.
struct Player {};

// The caller owns the new player until player_delete frees it.
int player_new(Player** player, void*)
{
    *player = new Player;
    return 0;
}

void control_message_send(Player*, int code) { trace_player_message(code); }
void control_message_send(Player*, int code, const char* text) { trace_player_message(code, text); }

void control_message_send(Player*, int code, unsigned short first, unsigned short second)
{
    trace_player_message(code, first, second);
}

// Deleting null does nothing, so a second call with the same pointer is harmless.
int player_delete(Player** player)
{
    delete *player;
    *player = nullptr;
    return 0;
}
