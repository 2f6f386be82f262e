// Windows virtual-key codes to the platform layer's keys. Plain numbers
// (the codes Windows defines), so that the table compiles and is tested on
// every system.
#pragma once

// layout_char: what the keyboard layout puts on the key (MapVirtualKey's
// character, 0 when none). Keys of the table come first; a printable
// character of the layout becomes that character, lower-cased; anything
// else is KEY_OTHER.
int key_from_virtual_key(unsigned virtual_key, unsigned layout_char);
