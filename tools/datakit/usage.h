// How karvel-data's verbs report a command line that does not fit, and
// a failure.
#pragma once

#include <string>

// Prints "usage: karvel-data " and the verb's usage on standard error;
// returns 2, the exit code of a usage error.
int datakit_usage_error(const char* verb_usage);

// Prints "karvel-data: " and the message on standard error; returns 1,
// the exit code of a failed verb.
int datakit_failure(const std::string& message);
