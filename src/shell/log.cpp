#include "shell/log.h"

#include "models/model.h"
#include "platform/display_mode.h"
#include "platform/message_box.h"
#include "render/render_scene.h"
#include "shell/settings.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

static bool first_write = true;
static FatalErrorHandler fatal_error_handler = nullptr;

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

void fatal_error(const char* text)
{
    if (fatal_error_handler) fatal_error_handler(text);
    restore_display();
    platform_message_box("Error", text);
    std::exit(1);
}

void fatal_errorf(const char* format, ...)
{
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    fatal_error(text);
}
