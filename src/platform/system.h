// What the demo asks of the operating system beside its window and sound.
#pragma once

#include <string>

// The software rasteriser allocates and frees megabytes of working memory
// every frame: the C library keeps what is freed instead of handing it back
// to the system each time and taking page faults to get it again.
void keep_freed_memory();

// Sets name to value in this process's environment; a value it has already
// stays unless replace.
void set_environment(const char* name, const char* value, bool replace);

// Why no file can be made in folder (which exists), or "" when one can.
std::string why_no_files_in(const char* folder);

// True when standard error is a terminal, where a line can be rewritten.
bool error_output_is_terminal();
