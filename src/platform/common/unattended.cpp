/*
 * Decides from the environment, or from the caller's console_only, whether a question is answered
 * without a person, and reports the outcome on standard error. The answer found by
 * unattended_answer is meant to be passed to answer_unattended.
 */
#include "platform/common/unattended.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

const char* unattended_setting()
{
    const char* value = std::getenv("KARVEL_UNATTENDED");
    return value && *value ? value : nullptr;
}

void box_to_console(const char* title, const char* text)
{
    std::fprintf(stderr, "%s: %s\n", title, text);
    std::fflush(stderr);
}

const char* unattended_answer(bool console_only)
{
    if (const char* value = unattended_setting()) return value;
    return console_only ? "yes" : nullptr;
}

bool answer_unattended(const char* title, const char* answer)
{
    // The comparison is exact, so "NO" counts as Yes.
    const bool yes = std::strcmp(answer, "no") != 0;
    // The answer does not tell where it came from, so the setting is read again.
    const char* reason = unattended_setting() ? "KARVEL_UNATTENDED" : "this program asks no questions";
    std::fprintf(stderr, "%s: answered %s (%s)\n", title, yes ? "Yes" : "No", reason);
    return yes;
}
