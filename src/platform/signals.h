// Signals that end the demo (SIGTERM from kill or timeout, SIGINT from
// Control-C, SIGHUP when the terminal goes away) end it at once, whatever
// it is doing: loading, playing, or waiting in a message box, whose loop
// never returns on a signal. A box that is open goes too, and the desktop's
// display mode is put back.
#pragma once

// Installs the handlers; call before anything else starts threads. The
// process then ends with exit code 128 + the signal's number, as a shell
// reports a death by that signal.
void end_at_once_on_signals(const char* program);
