// A fatal-error handler that throws the message, so a test can catch it and go on.
#pragma once

#include <stdexcept>

inline void throw_text(const char* text) { throw std::runtime_error(text); }
