/*
 * Writes the log and ends the program on a fatal error. The two printf-style functions format
 * their text and hand it to fatal_error, which adds the name of the file being read, escapes what
 * cannot be shown and calls the handler if there is one. Only when the handler returns, or none is
 * set, do the clean-up, the box and the exit follow. The handler and the file name are shared
 * state, and their setters return the old value so that callers can put it back.
 */
#include "shell/log.h"

#include "models/model.h"
#include "platform/display_mode.h"
#include "platform/message_box.h"
#include "render/render_scene.h"
#include "shell/settings.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static bool first_write = true;
static FatalErrorHandler fatal_error_handler = nullptr;
static const char* file_being_read = nullptr;

void log_message(const char* text)
{
    if (!settings.statistics) return;
    FILE* file = std::fopen(LOG_FILE_NAME, first_write ? "w" : "a");
    first_write = false;
    if (!file) return;
    std::fputs(text, file);
    std::fputc('\n', file);
    std::fclose(file);
}

void restore_display()
{
    free_render_buffers();
    free_model_table();
    platform_restore_display_mode();
    platform_show_cursor(true);
}

FatalErrorHandler set_fatal_error_handler(FatalErrorHandler handler)
{
    FatalErrorHandler old = fatal_error_handler;
    fatal_error_handler = handler;
    return old;
}

const char* set_file_being_read(const char* name)
{
    const char* old = file_being_read;
    file_being_read = name;
    return old;
}

// text with every byte that cannot be shown as \xNN, cut to fit.
static void escape_into(char* out, size_t size, const char* text)
{
    size_t n = 0;
    // The longest piece is the four characters of \xNN plus a null, which n + 5 < size leaves room
    // for. A long text is thus cut between pieces, not inside one.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c && n + 5 < size; ++c) {
        const bool shown = (*c >= 0x20 && *c < 0x7f) || *c == '\n';
        if (shown) out[n++] = static_cast<char>(*c);
        else n += static_cast<size_t>(std::snprintf(out + n, 5, "\\x%02x", *c));
    }
    out[n] = '\0';
}

void fatal_error(const char* text)
{
    char with_file[2048];
    const char* reading = file_being_read;
    // Cleared before the handler runs: a handler that throws may skip the code that would put the
    // old name back, and a later error would then name the wrong file.
    file_being_read = nullptr;
    if (reading && !std::strstr(text, reading)) {
        std::snprintf(with_file, sizeof with_file, "%s (reading %s)", text, reading);
        text = with_file;
    }
    char shown[4 * sizeof with_file];
    escape_into(shown, sizeof shown, text);
    if (fatal_error_handler) fatal_error_handler(shown);
    restore_display();
    platform_message_box("Error", shown);
    std::exit(1);
}

// prefix, then format with the arguments, into text of 1024 bytes.
static void format_text(char* text, const char* prefix, const char* format, va_list arguments)
{
    // The precision keeps used at 300 or less, so the size below cannot wrap around and the
    // message has at least 724 bytes.
    const int used = std::snprintf(text, 1024, "%.300s", prefix);
    std::vsnprintf(text + used, 1024 - static_cast<size_t>(used), format, arguments);
}

void fatal_errorf(const char* format, ...)
{
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    format_text(text, "", format, arguments);
    va_end(arguments);
    fatal_error(text);
}

void fatal_file_errorf(const char* file, const char* format, ...)
{
    char prefix[310];
    std::snprintf(prefix, sizeof prefix, "%.300s: ", file);
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    format_text(text, prefix, format, arguments);
    va_end(arguments);
    fatal_error(text);
}
