// The main loop's driver. On the desktop the loop is a plain loop; in a
// browser every pass is one animation frame, and the program's own call
// stack has returned long before the last pass.
#pragma once

// Calls pass until it returns false, then finish once.
void platform_main_loop(bool (*pass)(), void (*finish)());
