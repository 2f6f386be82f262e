#include "platform/message_box.h"

#include "platform/common/unattended.h"

#include <windows.h>

static bool console_only = false;

void platform_console_boxes(bool on) { console_only = on; }

void platform_message_box(const char* title, const char* text)
{
    box_to_console(title, text);
    if (unattended_answer(console_only)) return;
    MessageBoxA(nullptr, text, title, MB_OK | MB_ICONERROR | MB_TOPMOST);
}

bool platform_question_box(const char* title, const char* text)
{
    box_to_console(title, text);
    if (const char* answer = unattended_answer(console_only)) return answer_unattended(title, answer);
    return MessageBoxA(nullptr, text, title, MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) == IDYES;
}
