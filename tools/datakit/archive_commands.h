// karvel-data pack, unpack and list.
#pragma once

int command_pack(int count, char** arguments);
int command_unpack(int count, char** arguments);
int command_list(int count, char** arguments);
