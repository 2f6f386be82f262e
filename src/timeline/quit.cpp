/*
 * Holds the latest request in one flag; false withdraws an earlier one.
 */
#include "timeline/quit.h"

static bool quit = false;

void request_quit(bool requested) { quit = requested; }
bool quit_requested() { return quit; }
