// The log file, the one way the demo gives up, and the common clean-up.
#pragma once

#define LOG_FILE_NAME "PLX_Karvel.log"

// Appends one line to PLX_Karvel.log; only in statistics runs. The first
// line of a run empties the file; every line is on disk once this returns.
void log_message(const char* text);
// What fatal_error does instead of giving up, when set: a test or a fuzzer
// throws from it to carry on with the next input. A handler that returns
// still ends the program as fatal_error would.
typedef void (*FatalErrorHandler)(const char* text);
// Sets the handler (null: the default) and returns the one it replaces.
FatalErrorHandler set_fatal_error_handler(FatalErrorHandler handler);
// Calls the handler when one is set; then restores the display, shows text
// in a box titled "Error" and exits with 1. Bytes that cannot be shown
// (control bytes other than line feeds, and bytes from 0x7f on) are given
// as \xNN, so a damaged name in the text stays readable; a text that does
// not name the file being read gets "(reading NAME)" added.
[[noreturn]] void fatal_error(const char* text);
// The file whose reading the next fatal errors belong to (null: none), for
// messages from deeper down that do not know it, such as a texture a scene
// asks for. Returns the one it replaces, for the reader to put back when it
// is done; a fatal error clears it.
const char* set_file_being_read(const char* name);
// printf-style fatal_error.
[[noreturn]] void fatal_errorf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// fatal_errorf with "FILE: " in front, for a reader's messages about what
// is wrong in its file.
[[noreturn]] void fatal_file_errorf(const char* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Frees the renderer's buffers and the model table, puts the desktop
// display mode back and shows the cursor.
void restore_display();
