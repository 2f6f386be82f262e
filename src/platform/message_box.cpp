/*
 * Shows SDL message boxes, or answers them itself when nobody is there. Both box functions write
 * the text to standard error before they ask unattended_answer, which returns null when a real box
 * should open. platform_console_boxes sets a flag that makes it answer yes when the variable is
 * unset or empty.
 */
#include "platform/message_box.h"

#include <SDL.h>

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
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, nullptr);
}

bool platform_question_box(const char* title, const char* text)
{
    std::fprintf(stderr, "%s: %s\n", title, text);
    std::fflush(stderr);
    if (const char* answer = unattended_answer()) {
        // Only the exact lower-case word no gives No; any other text counts as Yes.
        bool yes = std::strcmp(answer, "no") != 0;
        std::fprintf(stderr, "%s: answered %s (KARVEL_UNATTENDED)\n", title, yes ? "Yes" : "No");
        return yes;
    }
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION, nullptr, title, text, 2, buttons, nullptr};
    int pressed = 1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) return true;  // no way to ask: go on
    // SDL stores -1 when the box is closed without a button, which counts as No.
    return pressed == 1;
}
