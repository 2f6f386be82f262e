/*
 * Opens the mixer on the dummy driver, lets it decode and convert a whole file to the device's
 * format, then copies the wanted stretch into a SoundClip. Each call opens and closes the mixer
 * itself, and the chunk is freed before the mixer closes.
 */
#include "platform/sound_decode.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

enum { DECODE_RATE = 44100, DECODE_CHANNELS = 2 };

static bool fail(char* error, int error_size, const char* what)
{
    std::snprintf(error, static_cast<size_t>(error_size), "%s: %s", what, SDL_GetError());
    return false;
}

// The mixer decodes into the format of an open device; the silent driver
// gives one without touching the sound card.
static bool open_silent_mixer()
{
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(DECODE_RATE, AUDIO_S16SYS, DECODE_CHANNELS, 4096) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

static void close_silent_mixer()
{
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Works in frames, one sample per channel. At 44100 Hz, from 1.5 and length 2 give first 66150 and
// count 88200; a chunk of 100000 frames fills the first 33850 and the rest stays zero.
static void cut(const Mix_Chunk* chunk, int rate, int channels, double from, double length, SoundClip* out)
{
    const int16_t* all = reinterpret_cast<const int16_t*>(chunk->abuf);
    const long long frames = chunk->alen / (2LL * channels);
    const long long first = std::llround(from * rate);
    const long long count = std::llround(length * rate);
    out->rate = rate;
    out->channels = channels;
    out->samples.assign(static_cast<size_t>(count * channels), 0);
    for (long long i = 0; i < count; ++i) {
        long long source = first + i;
        // A negative from also lands here and leaves silence at the start.
        if (source < 0 || source >= frames) continue;
        std::memcpy(&out->samples[static_cast<size_t>(i * channels)], all + source * channels,
                    sizeof(int16_t) * static_cast<size_t>(channels));
    }
}

bool platform_decode_sound(const char* path, double from, double length, SoundClip* out, char* error,
                           int error_size)
{
    *out = SoundClip{};
    if (!open_silent_mixer()) return fail(error, error_size, "cannot open the sound decoder");
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_Chunk* chunk = Mix_LoadWAV(path);
    // cut reads the chunk as 16-bit samples, so another device format is refused.
    if (!chunk || format != AUDIO_S16SYS || channels <= 0) {
        // The message is taken first, since the cleanup calls could change SDL's error text.
        bool ok = fail(error, error_size, path);
        if (chunk) Mix_FreeChunk(chunk);
        close_silent_mixer();
        return ok;
    }
    cut(chunk, rate, channels, from, length, out);
    Mix_FreeChunk(chunk);
    close_silent_mixer();
    return true;
}
