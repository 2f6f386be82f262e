#include "timeline/demo.h"

#include "archive/archive.h"
#include "shell/log.h"

void demo_run(const char* /*command_line*/)
{
    // The sections are not wired in yet: the run ends after loading.
    data_unmount();
    restore_display();
}
