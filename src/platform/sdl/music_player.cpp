#include "platform/music_player.h"

#include "platform/common/player_trace.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

struct Player {
    Mix_Music* music;
    bool audio;  // false: SDL's audio could not start at all; nothing plays
};

static bool open_audio() { return Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) == 0; }

// A machine without a sound device still plays the demo: the music then
// runs on SDL's silent driver, with a word on standard error.
static bool open_silent_audio()
{
    std::fprintf(stderr, "plx_karvel: no sound device (%s); playing without sound\n", SDL_GetError());
    SDL_AudioQuit();
    return SDL_AudioInit("dummy") == 0 && open_audio();
}

// When not even SDL's silent driver starts, the demo still plays: on a
// player that takes every message and plays nothing.
static int silent_player(Player** player)
{
    std::fprintf(stderr, "plx_karvel: no sound (%s); playing without sound\n", SDL_GetError());
    *player = new Player{nullptr, false};
    return 0;
}

int player_new(Player** player, void* /*options*/)
{
    *player = nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent_player(player);
    Mix_Init(MIX_INIT_MP3);
    if (!open_audio() && !open_silent_audio()) {
        const int result = silent_player(player);
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return result;
    }
    *player = new Player{nullptr, true};
    return 0;
}

static void close_music(Player* player)
{
    if (!player->music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(player->music);
    player->music = nullptr;
}

void control_message_send(Player* player, int code)
{
    trace_player_message(code);
    if (!player || !player->audio) return;
    if (code == PLAYER_MSG_PLAY && player->music) Mix_PlayMusic(player->music, 0);
    if (code == PLAYER_MSG_STOP) Mix_HaltMusic();
    if (code == PLAYER_MSG_STOP_CLOSE) close_music(player);
}

void control_message_send(Player* player, int code, const char* text)
{
    trace_player_message(code, text);
    if (!player || !player->audio || code != PLAYER_MSG_OPEN) return;
    close_music(player);
    player->music = Mix_LoadMUS(text);
    if (!player->music) std::fprintf(stderr, "plx_karvel: cannot play %s: %s\n", text, Mix_GetError());
}

void control_message_send(Player* player, int code, unsigned short first, unsigned short second)
{
    trace_player_message(code, first, second);
    if (!player || code != PLAYER_MSG_SEEK || !player->music) return;
    Mix_SetMusicPosition(static_cast<double>(first));
}

int player_delete(Player** player)
{
    if (!*player) return 1;
    close_music(*player);
    const bool audio = (*player)->audio;
    delete *player;
    *player = nullptr;
    if (!audio) return 0;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
}
