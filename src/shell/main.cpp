// plx_karvel: the demo.
#include "shell/command_line.h"
#include "shell/startup.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::string text = join_arguments(argc - 1, argv + 1);
    std::vector<char> command_line(text.begin(), text.end());
    command_line.push_back('\0');
    return karvel_main(command_line.data());
}
