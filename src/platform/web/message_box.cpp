#include "platform/message_box.h"

#include "platform/web/web_js.h"

#include <cstdio>

// A box is text on the page (and on the console): nobody is asked anything.
void platform_message_box(const char* title, const char* text)
{
    std::fprintf(stderr, "%s: %s\n", title, text);
    karvel_page_message(title, text);
}

void platform_command_line_error(const char* text)
{
    std::fputs(text, stderr);
    karvel_page_message("Error", text);
}

bool platform_question_box(const char* title, const char* text)
{
    std::fprintf(stderr, "%s: %s (answered Yes)\n", title, text);
    return true;
}

void platform_console_boxes(bool) {}

// A box here is page text that belongs to the page, not a process of its own.
void platform_close_open_boxes() {}
