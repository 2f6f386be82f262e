/*
 * Turns a fatal error into a C++ exception for the span of one load: begin_load installs the
 * throwing handler, and end_load restores the old one and frees the textures numbered from
 * first_texture up.
 */
#include "asan/refusal.h"

#include "archive/archive.h"
#include "shell/log.h"
#include "textures/texture.h"

#include <cstdlib>

namespace refusal_detail {

static int first_texture = 0;
static FatalErrorHandler old_handler = nullptr;

static std::string last_message;

static void throw_refused(const char* text)
{
    // Copied before the throw, since unwinding may end the life of text.
    last_message = text;
    throw Refused{};
}

void begin_load()
{
    old_handler = set_fatal_error_handler(throw_refused);
    textures_without_gl = true;
    first_texture = texture_count;
}

void end_load()
{
    set_fatal_error_handler(old_handler);
    data_close_all();
    for (int id = first_texture; id < texture_count; ++id) {
        std::free(textures[id].pixels);
        textures[id] = {};
    }
    texture_count = first_texture;
    textures_without_gl = false;
}

} // namespace refusal_detail

const std::string& refusal_message() { return refusal_detail::last_message; }
