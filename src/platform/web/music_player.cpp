#include "platform/music_player.h"

#include "platform/web/web_js.h"

#include <cstdio>

// The page decodes "Music" before the demo starts (a browser decodes sound
// only asynchronously); the player starts and stops that decoded sound.
struct Player {
    bool open;
};

int player_new(Player** player, void*)
{
    *player = new Player{false};
    return 0;
}

void control_message_send(Player* player, int code)
{
    if (!player) return;
    if (code == PLAYER_MSG_PLAY && player->open) karvel_music_play(0.0);
    if (code == PLAYER_MSG_STOP || code == PLAYER_MSG_STOP_CLOSE) karvel_music_stop();
    if (code == PLAYER_MSG_STOP_CLOSE) player->open = false;
}

void control_message_send(Player* player, int code, const char* text)
{
    if (!player || code != PLAYER_MSG_OPEN) return;
    player->open = karvel_music_ready() != 0;
    if (!player->open) std::fprintf(stderr, "plx_karvel: %s is not decoded; playing without sound\n", text);
}

void control_message_send(Player* player, int code, unsigned short first, unsigned short)
{
    if (player && player->open && code == PLAYER_MSG_SEEK) karvel_music_play(static_cast<double>(first));
}

int player_delete(Player** player)
{
    if (!*player) return 1;
    delete *player;
    *player = nullptr;
    return 0;
}
