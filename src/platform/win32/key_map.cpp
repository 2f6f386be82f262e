#include "platform/win32/key_map.h"

#include "platform/events.h"

namespace {

struct KeyPair {
    unsigned virtual_key;
    int key;
};

// VK_RETURN (the keypad's Enter too), VK_ESCAPE, VK_SPACE, VK_PRIOR,
// VK_NEXT, VK_END, VK_HOME, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_F1.
const KeyPair fixed_keys[] = {
    {0x0d, KEY_RETURN}, {0x1b, KEY_ESCAPE}, {0x20, KEY_SPACE}, {0x21, KEY_PAGE_UP}, {0x22, KEY_PAGE_DOWN},
    {0x23, KEY_END},    {0x24, KEY_HOME},   {0x25, KEY_LEFT},  {0x26, KEY_UP},      {0x27, KEY_RIGHT},
    {0x28, KEY_DOWN},   {0x70, KEY_F1},
};

}  // namespace

int key_from_virtual_key(unsigned virtual_key, unsigned layout_char)
{
    for (const KeyPair& pair : fixed_keys)
        if (pair.virtual_key == virtual_key) return pair.key;
    // The keypad's digits and operators have keys of their own, as SDL's.
    if (virtual_key >= 0x60 && virtual_key <= 0x6f) return KEY_OTHER;
    if (layout_char >= 'A' && layout_char <= 'Z') return static_cast<int>(layout_char - 'A' + 'a');
    if (layout_char > 32 && layout_char < 127) return static_cast<int>(layout_char);
    return KEY_OTHER;
}
