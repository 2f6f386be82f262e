#include "timeline/music.h"

#include "platform/common/player_trace.h"
#include "platform/music_player.h"
#include "shell/data_folder.h"
#include "shell/frame.h"
#include "shell/log.h"

static Player* player = nullptr;

// Whole seconds, truncated toward zero, as the player's 16-bit argument.
static unsigned short seek_seconds(float offset)
{
    if (!(offset > 0.0f)) return 0;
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

void music_pause() { control_message_send(player, PLAYER_MSG_PAUSE); }

void music_seek(float t)
{
    const double seconds = t > 0.0f ? static_cast<double>(t) : 0.0;
    const double whole = seconds >= 65535.0 ? 65535.0 : static_cast<double>(static_cast<long>(seconds));
    const long milliseconds = static_cast<long>((seconds - whole) * 1000.0 + 0.5);
    control_message_send(player, PLAYER_MSG_SEEK_EXACT, static_cast<unsigned short>(whole),
                         static_cast<unsigned short>(milliseconds > 999 ? 999 : milliseconds));
}

void music_resume(float t)
{
    music_seek(t);
    control_message_send(player, PLAYER_MSG_RESUME);
}

void music_trace_clock(float demo_time)
{
    if (!player || !player_tracing()) return;
    const double music = player_position(player);
    if (music >= 0.0) trace_player_clock(demo_time, music, frame_delta());
}
