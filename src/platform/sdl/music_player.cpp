#include "platform/music_player.h"

#include "platform/common/player_trace.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdio>

// The music playing, for the mixer's thread.
static std::atomic<void*> mixed_music{nullptr};

struct Player {
    Mix_Music* music;
    bool audio;  // false: SDL's audio could not start at all; nothing plays
    bool held;   // paused by the demo
};

// Where the music stood after the last chunk was mixed, how long that chunk
// lasts, and when it was mixed: the sound heard now is that chunk's start
// plus the time since. A seek starts the count afresh.
static std::atomic<double> mixed_end{-1.0};
static std::atomic<double> mixed_length{0.0};
static std::atomic<Uint64> mixed_at{0};

static void after_mixing(void* /*data*/, Uint8* /*stream*/, int bytes)
{
    Mix_Music* music = static_cast<Mix_Music*>(mixed_music.load());
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!music || !Mix_QuerySpec(&rate, &format, &channels) || rate <= 0) return;
    mixed_end = Mix_GetMusicPosition(music);
    mixed_length = static_cast<double>(bytes) / (2.0 * channels * rate);
    mixed_at = SDL_GetPerformanceCounter();
}

static void count_from(double seconds)
{
    mixed_end = seconds;
    mixed_length = 0.0;
    mixed_at = SDL_GetPerformanceCounter();
}

static bool open_audio()
{
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) return false;
    Mix_SetPostMix(after_mixing, nullptr);
    return true;
}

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
    *player = new Player{nullptr, false, false};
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
    *player = new Player{nullptr, true, false};
    return 0;
}

static void close_music(Player* player)
{
    if (!player->music) return;
    mixed_music = nullptr;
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
    if (code == PLAYER_MSG_PAUSE) Mix_PauseMusic();
    if (code == PLAYER_MSG_RESUME) Mix_ResumeMusic();
    if (code == PLAYER_MSG_PAUSE || code == PLAYER_MSG_RESUME) player->held = code == PLAYER_MSG_PAUSE;
    if (code == PLAYER_MSG_STOP_CLOSE) close_music(player);
}

void control_message_send(Player* player, int code, const char* text)
{
    trace_player_message(code, text);
    if (!player || !player->audio || code != PLAYER_MSG_OPEN) return;
    close_music(player);
    player->music = Mix_LoadMUS(text);
    mixed_music = player->music;
    if (!player->music) std::fprintf(stderr, "plx_karvel: cannot play %s: %s\n", text, Mix_GetError());
}

// Music played to its end is halted: it plays again from where it is sent.
static void seek_exact(Player* player, double seconds)
{
    if (!Mix_PlayingMusic()) {
        Mix_PlayMusic(player->music, 0);
        if (player->held) Mix_PauseMusic();
    }
    Mix_SetMusicPosition(seconds);
    count_from(seconds);
}

void control_message_send(Player* player, int code, unsigned short first, unsigned short second)
{
    trace_player_message(code, first, second);
    if (!player || !player->music) return;
    if (code == PLAYER_MSG_SEEK) {
        Mix_SetMusicPosition(static_cast<double>(first));
        count_from(first);
    }
    if (code == PLAYER_MSG_SEEK_EXACT && player->audio) seek_exact(player, first + second / 1000.0);
}

double player_position(Player* player)
{
    if (!player || !player->music || !Mix_PlayingMusic() || mixed_end < 0.0) return -1.0;
    const double since = static_cast<double>(SDL_GetPerformanceCounter() - mixed_at) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    return mixed_end - mixed_length + since;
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
