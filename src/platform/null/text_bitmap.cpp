/*
 * Hands back an empty bitmap and false for any text.
 */
#include "platform/text_bitmap.h"

bool platform_text_bitmap(const char*, int, bool, TextBitmap* out)
{
    *out = TextBitmap{};
    return false;
}
