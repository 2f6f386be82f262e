/*
 * Each helper prints one prefixed line and returns the exit code for its caller to pass on.
 */
#include "datakit/usage.h"

#include <cstdio>

int datakit_usage_error(const char* verb_usage)
{
    std::fprintf(stderr, "usage: karvel-data %s\n", verb_usage);
    return 2;
}

int datakit_failure(const std::string& message)
{
    std::fprintf(stderr, "karvel-data: %s\n", message.c_str());
    return 1;
}
