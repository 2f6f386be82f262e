// A page decodes the soundtrack only for playing it: recorded runs in a
// browser write stills, which need no sound.
#include "platform/sound_decode.h"

#include <cstdio>

bool platform_decode_sound(const char*, double, double, SoundClip*, char* error, int error_size)
{
    std::snprintf(error, static_cast<size_t>(error_size), "a browser decodes the sound only for playing it");
    return false;
}
