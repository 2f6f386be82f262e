// The MP3 player: plays a sound file on its own while the demo runs. The
// demo talks to it with numbered messages, only before and after the main
// loop, and never asks where it is.
//
// KARVEL_PLAYER_TRACE in the environment prints every message to standard
// error, so a run can be checked from outside.
#pragma once

struct Player;

enum {
    PLAYER_MSG_STOP_CLOSE = 1,  // close the open file
    PLAYER_MSG_PLAY = 3,
    PLAYER_MSG_STOP = 5,
    PLAYER_MSG_SEEK = 6,        // to a whole second (second argument unused)
    PLAYER_MSG_OPEN = 7,        // a file by name
};

// 0 on success; the player goes to *player.
int player_new(Player** player, void* options);
void control_message_send(Player* player, int code);
void control_message_send(Player* player, int code, const char* text);
void control_message_send(Player* player, int code, unsigned short first, unsigned short second);
// 0 on success; *player becomes null.
int player_delete(Player** player);
