// A page gets no signals: it ends when its tab is closed.
#include "shell/signals.h"

void end_at_once_on_signals(const char*) {}
