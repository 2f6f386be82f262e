#include "timeline/quit.h"

static bool quit = false;

void request_quit(bool flag) { quit = flag; }
bool quit_requested() { return quit; }
