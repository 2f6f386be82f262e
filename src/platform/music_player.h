// The MP3 player: plays a sound file on its own while the demo runs. The
// demo talks to it with numbered messages: before and after the main loop,
// and when the viewer pauses or seeks. It steers by its own clock and never
// by where the player is; only a trace asks that.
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
    PLAYER_MSG_PAUSE = 8,       // hold where it is
    PLAYER_MSG_RESUME = 9,      // play on from where it holds
    PLAYER_MSG_SEEK_EXACT = 10, // to whole seconds (first) and milliseconds (second); playing again
                                // when it had played to the end, holding still when it held
};

// 0 on success; the player goes to *player.
int player_new(Player** player, void* options);
void control_message_send(Player* player, int code);
void control_message_send(Player* player, int code, const char* text);
void control_message_send(Player* player, int code, unsigned short first, unsigned short second);
// Seconds into the file of what plays now, -1 when nothing does (for the
// trace only).
double player_position(Player* player);
// 0 on success; *player becomes null.
int player_delete(Player** player);
