#include "platform/music_player.h"

#include "platform/web/web_js.h"

#include <cstdio>

// The page decodes "Music" before the demo starts (a browser decodes sound
// only asynchronously); the player starts and stops that decoded sound.
struct Player {
    bool open;
    bool held;   // paused by the demo: a seek only moves where it plays on from
    double at;   // where a resume plays on from
};

int player_new(Player** player, void*)
{
    *player = new Player{false, false, 0.0};
    return 0;
}

void control_message_send(Player* player, int code)
{
    if (!player) return;
    if (code == PLAYER_MSG_PLAY && player->open) karvel_music_play(0.0);
    if (code == PLAYER_MSG_STOP || code == PLAYER_MSG_STOP_CLOSE) karvel_music_stop();
    if (code == PLAYER_MSG_PAUSE && player->open) karvel_music_stop();
    if (code == PLAYER_MSG_RESUME && player->open) karvel_music_play(player->at);
    if (code == PLAYER_MSG_PAUSE || code == PLAYER_MSG_RESUME) player->held = code == PLAYER_MSG_PAUSE;
    if (code == PLAYER_MSG_STOP_CLOSE) player->open = false;
}

void control_message_send(Player* player, int code, const char* text)
{
    if (!player || code != PLAYER_MSG_OPEN) return;
    player->open = karvel_music_ready() != 0;
    if (!player->open) std::fprintf(stderr, "plx_karvel: %s is not decoded; playing without sound\n", text);
}

void control_message_send(Player* player, int code, unsigned short first, unsigned short second)
{
    if (!player || !player->open) return;
    if (code == PLAYER_MSG_SEEK) karvel_music_play(static_cast<double>(first));
    if (code != PLAYER_MSG_SEEK_EXACT) return;
    player->at = first + second / 1000.0;
    if (!player->held) karvel_music_play(player->at);
}

double player_position(Player* player) { return player && player->open ? karvel_music_position() : -1.0; }

int player_delete(Player** player)
{
    if (!*player) return 1;
    delete *player;
    *player = nullptr;
    return 0;
}
