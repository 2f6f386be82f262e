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
// in a box titled "Error" and exits with 1.
[[noreturn]] void fatal_error(const char* text);
// printf-style fatal_error.
[[noreturn]] void fatal_errorf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Frees the renderer's buffers and the model table, puts the desktop
// display mode back and shows the cursor.
void restore_display();
