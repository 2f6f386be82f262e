// Runs a program as a child process for end-to-end tests.
#pragma once

#include <string>
#include <vector>

struct ProcessResult {
    int exit_code;        // -1 when it did not end by itself (killed, timed out)
    bool timed_out;
    std::string out;      // standard output
    std::string err;      // standard error
};

struct ProcessOptions {
    std::string directory;                    // working directory, "" for ours
    std::vector<std::string> environment;     // NAME=VALUE added or replaced; NAME= alone removes
    double timeout_seconds = 120.0;
};

ProcessResult run_process(const std::string& program, const std::vector<std::string>& arguments,
                          const ProcessOptions& options = {});
