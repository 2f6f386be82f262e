// The keys of the live demo, as the help in the corner, --help and the
// pages list them.
#pragma once

struct PlayerKey {
    const char* keys;
    const char* action;
};

enum { PLAYER_KEY_COUNT = 9 };

extern const PlayerKey player_keys[PLAYER_KEY_COUNT];
