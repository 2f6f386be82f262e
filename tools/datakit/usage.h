// How karvel-data's verbs report a command line that does not fit.
#pragma once

// Prints "usage: karvel-data " and the verb's usage on standard error;
// returns 2, the exit code of a usage error.
int datakit_usage_error(const char* verb_usage);
