/*
 * Shows messages and yes-or-no questions in SDL boxes, and ends boxes that are still open when the
 * program is stopped. The text goes to the console first; when unattended_answer gives an answer,
 * no box opens and a question is settled by answer_unattended. platform_console_boxes sets the
 * flag that both pass to it. platform_close_open_boxes stands apart: it searches /proc for this
 * process's children.
 */
#include "platform/message_box.h"

#include "platform/common/unattended.h"

#include <SDL.h>

#include <cctype>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <unistd.h>

static bool console_only = false;

void platform_console_boxes(bool on) { console_only = on; }

void platform_command_line_error(const char* text) { std::fputs(text, stderr); }

void platform_message_box(const char* title, const char* text)
{
    box_to_console(title, text);
    if (unattended_answer(console_only)) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, nullptr);
}

bool platform_question_box(const char* title, const char* text)
{
    box_to_console(title, text);
    if (const char* answer = unattended_answer(console_only)) return answer_unattended(title, answer);
    // Return presses Yes and Escape presses No. The chosen number comes back in pressed, and
    // anything but 1 counts as No.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION, nullptr, title, text, 2, buttons, nullptr};
    int pressed = 1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) return true;  // no way to ask: go on
    return pressed == 1;
}

// The parent of a process, from /proc/PID/stat; -1 when it is gone.
static pid_t parent_of(const char* pid)
{
    const std::string path = std::string("/proc/") + pid + "/stat";
    FILE* stream = std::fopen(path.c_str(), "r");
    if (!stream) return -1;
    char text[512];
    // The parent is the fourth field, right after the short program name, so the first 511 bytes
    // are enough.
    const size_t length = std::fread(text, 1, sizeof text - 1, stream);
    std::fclose(stream);
    text[length] = '\0';
    const char* name_end = std::strrchr(text, ')');  // the name may hold spaces and parentheses
    char state = 0;
    int parent = -1;
    // Reading on from the last parenthesis, "42 (my app) S 7" gives the state S and the parent 7.
    if (!name_end || std::sscanf(name_end + 1, " %c %d", &state, &parent) != 2) return -1;
    return parent;
}

// The program file a process runs, or "" when the link cannot be read. readlink adds no closing
// zero, so the string is built from the length.
static std::string program_of(const char* pid)
{
    char target[PATH_MAX];
    const ssize_t length = readlink((std::string("/proc/") + pid + "/exe").c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<size_t>(length)) : "";
}

void platform_close_open_boxes()
{
    DIR* processes = opendir("/proc");
    if (!processes) return;
    const std::string self = program_of("self");
    // A box's process runs this very program; one that went on to exec
    // another (ffmpeg for a capture) is left alone.
    while (const dirent* entry = readdir(processes)) {
        // Names starting with a digit are processes. Only direct children pass, so another running
        // copy of this program keeps its boxes.
        if (!std::isdigit(static_cast<unsigned char>(entry->d_name[0])) || parent_of(entry->d_name) != getpid())
            continue;
        if (program_of(entry->d_name) == self) kill(std::atoi(entry->d_name), SIGKILL);
    }
    closedir(processes);
}
