/*
 * Drives one shared player by messages: music_start creates it, then opens, plays and seeks;
 * music_stop needs that player and deletes it.
 */
#include "timeline/music.h"

#include "platform/music_player.h"
#include "shell/data_folder.h"
#include "shell/log.h"

static Player* player = nullptr;

// Whole seconds, truncated toward zero, as the player's 16-bit argument.
static unsigned short seek_seconds(float offset)
{
    // Written as a negation so that NaN gives 0 too.
    if (!(offset > 0.0f)) return 0;
    // Capped first, as converting a larger float would be undefined; 12.9 gives 12.
    return offset >= 65535.0f ? 65535 : static_cast<unsigned short>(offset);
}

void music_start(float start_offset)
{
    if (player_new(&player, nullptr) != 0) fatal_error("Couldn't init XAudio!");
    control_message_send(player, PLAYER_MSG_OPEN, data_path("Music").c_str());
    control_message_send(player, PLAYER_MSG_PLAY);
    control_message_send(player, PLAYER_MSG_SEEK, seek_seconds(start_offset), 364);
}

void music_stop()
{
    control_message_send(player, PLAYER_MSG_STOP);
    control_message_send(player, PLAYER_MSG_STOP_CLOSE);
    if (player_delete(&player) != 0) fatal_error("Couldn't delete XAudio!");
}
