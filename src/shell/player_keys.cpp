/*
 * Lists the live demo's keys in the order they are shown; PLAYER_KEY_COUNT must match the rows, or
 * the extra entries hold null strings.
 */
#include "shell/player_keys.h"

const PlayerKey player_keys[PLAYER_KEY_COUNT] = {
    {"Space", "pause and play on"},
    {"Left, Right", "10 seconds back, on"},
    {"Page Up", "the previous section"},
    {"Page Down", "the next section"},
    {"Home", "from the start again"},
    {"F, Alt+Return", "full screen or window"},
    {"H, F1", "these keys"},
    {"Return", "screenshot"},
    {"Escape", "quit"},
};
