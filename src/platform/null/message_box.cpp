// Boxes go to standard error and are answered as nobody is there to: as
// KARVEL_UNATTENDED says, or yes.
#include "platform/message_box.h"

#include "platform/common/unattended.h"

#include <cstdio>

void platform_command_line_error(const char* text) { std::fputs(text, stderr); }

void platform_message_box(const char* title, const char* text) { box_to_console(title, text); }

bool platform_question_box(const char* title, const char* text)
{
    box_to_console(title, text);
    return answer_unattended(title, unattended_answer(true));
}

void platform_console_boxes(bool) {}
void platform_close_open_boxes() {}
