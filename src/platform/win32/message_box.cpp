/*
 * Puts errors and yes/no questions to the user as topmost Windows boxes. The text goes to the
 * console side first, so a run in which unattended_answer yields an answer gets no box but has
 * still passed its message on. Questions then draw their result from that answer.
 */
#include "platform/message_box.h"

#include "platform/common/unattended.h"
#include "platform/win32/wide_text.h"

#include <cstdio>

#include <windows.h>

static bool console_only = false;

void platform_console_boxes(bool on) { console_only = on; }

static int show_box(const char* title, const char* text, UINT kind)
{
    return MessageBoxW(nullptr, wide_text(text).c_str(), wide_text(title).c_str(), kind | MB_TOPMOST);
}

void platform_message_box(const char* title, const char* text)
{
    box_to_console(title, text);
    if (unattended_answer(console_only)) return;
    show_box(title, text, MB_OK | MB_ICONERROR);
}

void platform_command_line_error(const char* text)
{
    std::fputs(text, stderr);
    std::fflush(stderr);
    if (unattended_answer(console_only)) return;
    show_box("Karvel", text, MB_OK | MB_ICONERROR);
}

bool platform_question_box(const char* title, const char* text)
{
    box_to_console(title, text);
    if (const char* answer = unattended_answer(console_only)) return answer_unattended(title, answer);
    // Anything but Yes counts as no, including the 0 that a box which failed to open returns.
    return show_box(title, text, MB_YESNO | MB_ICONQUESTION) == IDYES;
}
