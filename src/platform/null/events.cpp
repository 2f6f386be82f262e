/*
 * Reports an empty event queue at every poll and leaves the caller's event untouched.
 */
#include "platform/events.h"

bool platform_poll_event(PlatformEvent*) { return false; }
