// Starting a program as a process of its own, without a shell.
#pragma once

#include <string>
#include <vector>

// Runs program (a file name, not searched for) with the arguments, exactly
// as given, and does not wait for it. The new process is not our child (it
// is started through a short-lived intermediate one, so it never lingers
// as a zombie of ours) and inherits only standard input, output and error.
// False with the reason in *error when the program could not be executed.
bool start_detached(const std::string& program, const std::vector<std::string>& arguments,
                    std::string* error);
