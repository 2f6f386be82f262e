// A page gets no signals: it ends when its tab is closed.
#include "platform/signals.h"

void end_at_once_on_signals(const char*) {}
