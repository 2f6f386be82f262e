// Loading damaged files in this process: a fatal error ends the load, not
// the program, so that hundreds of damaged files take a second instead of
// a fork each. A crash or a sanitizer report still ends the whole program,
// and so fails the test.
#pragma once

#include <string>

enum class LoadOutcome { loaded, refused };

// The message of the last load that was refused.
const std::string& refusal_message();

// Runs one load. Fatal errors throw out of it; afterwards every data
// handle is closed and the textures it loaded are freed, however it ended.
// Textures are read but never handed to OpenGL.
template <typename Body>
LoadOutcome load_outcome(Body body);

namespace refusal_detail {
struct Refused {};
void begin_load();
void end_load();
} // namespace refusal_detail

template <typename Body>
LoadOutcome load_outcome(Body body)
{
    refusal_detail::begin_load();
    LoadOutcome outcome = LoadOutcome::loaded;
    try {
        body();
    } catch (const refusal_detail::Refused&) {
        outcome = LoadOutcome::refused;
    }
    refusal_detail::end_load();
    return outcome;
}
