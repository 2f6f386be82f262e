// karvel-data pack, unpack and list.
#pragma once

#define PACK_USAGE "pack [--force] ARCHIVE FILE..."
#define UNPACK_USAGE "unpack [--force] ARCHIVE DIR"
#define LIST_USAGE "list ARCHIVE"

// Never replaces an existing archive unless --force comes first; then the
// new archive is renamed over the old one. Refuses two files with one
// entry name (the demo would only read the first).
int command_pack(int count, char** arguments);
// Never replaces an existing file unless --force comes first, never
// follows a symbolic link at or inside DIR, refuses entry names with
// slashes or control characters.
int command_unpack(int count, char** arguments);
// Names print with control characters escaped.
int command_list(int count, char** arguments);
