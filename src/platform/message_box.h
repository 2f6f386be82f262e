// Message boxes. Every box's text also goes to standard error, so that a
// run without a person in front of it (tests, CI, a terminal without X)
// still tells what happened.
//
// KARVEL_UNATTENDED in the environment makes the boxes answer themselves:
// no box is shown, questions get "yes" unless the variable says "no".
#pragma once

void platform_message_box(const char* title, const char* text);
// A Yes/No question; true for Yes.
bool platform_question_box(const char* title, const char* text);
// A command line the program cannot play, said before any window opens: on
// standard error, and where a program started by a double-click has no
// console (Windows) in a box as well.
void platform_command_line_error(const char* text);
// Tools that have no window call this: boxes then go to standard error only.
void platform_console_boxes(bool on);
// SDL shows a box on X11 in a child process, a fork of this program that
// waits for the answer; a program that ends without the answer would leave
// that box behind. Ends such children at once; any thread may call it.
void platform_close_open_boxes();
