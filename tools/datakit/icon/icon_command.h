// karvel-data icon: the program's icon as PNG files for Linux desktops and
// one Windows icon file.
#pragma once

#define ICON_USAGE "icon DIR"

int command_icon(int count, char** arguments);
