/*
 * Refuses every sound with a reason cut to error_size, leaving the clip untouched.
 */
#include "platform/sound_decode.h"

#include <cstdio>

bool platform_decode_sound(const char*, double, double, SoundClip*, char* error, int error_size)
{
    std::snprintf(error, static_cast<size_t>(error_size), "the null platform decodes no sound");
    return false;
}
