#include "platform/message_box.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

static bool console_only = false;

void platform_console_boxes(bool on) { console_only = on; }

// nullptr when a person is there to answer, else the variable's text.
static const char* unattended_answer()
{
    const char* value = std::getenv("KARVEL_UNATTENDED");
    if (value && *value) return value;
    return console_only ? "yes" : nullptr;
}

void platform_message_box(const char* title, const char* text)
{
    std::fprintf(stderr, "%s: %s\n", title, text);
    std::fflush(stderr);
    if (unattended_answer()) return;
    MessageBoxA(nullptr, text, title, MB_OK | MB_ICONERROR | MB_TOPMOST);
}

bool platform_question_box(const char* title, const char* text)
{
    std::fprintf(stderr, "%s: %s\n", title, text);
    std::fflush(stderr);
    if (const char* answer = unattended_answer()) {
        bool yes = std::strcmp(answer, "no") != 0;
        std::fprintf(stderr, "%s: answered %s (KARVEL_UNATTENDED)\n", title, yes ? "Yes" : "No");
        return yes;
    }
    return MessageBoxA(nullptr, text, title, MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) == IDYES;
}
