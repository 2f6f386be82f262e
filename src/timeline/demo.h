// The demo proper: the run after start-up.
#pragma once

// Returns when the demo has ended and the display is restored.
void demo_run(const char* command_line);
