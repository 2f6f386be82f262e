#include "platform/events.h"

#include <emscripten/html5.h>

#include <deque>

static std::deque<PlatformEvent> waiting;
static bool listening = false;

static int translate_key(const EmscriptenKeyboardEvent* key)
{
    const unsigned long code = key->keyCode;
    if (code == 13) return KEY_RETURN;
    if (code == 27) return KEY_ESCAPE;
    if (code == 32) return KEY_SPACE;
    if (code >= 37 && code <= 40) return code == 37 ? KEY_LEFT : code == 38 ? KEY_UP : code == 39 ? KEY_RIGHT : KEY_DOWN;
    if (code >= 65 && code <= 90) return static_cast<int>(code - 65 + 'a');
    if (code >= 48 && code <= 57) return static_cast<int>(code);
    return KEY_OTHER;
}

static EM_BOOL key_down(int, const EmscriptenKeyboardEvent* key, void*)
{
    waiting.push_back({EVENT_KEY_DOWN, 0, 0, translate_key(key)});
    return EM_FALSE;
}

bool platform_poll_event(PlatformEvent* event)
{
    if (!listening) {
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, key_down);
        listening = true;
    }
    *event = {};
    if (waiting.empty()) return false;
    *event = waiting.front();
    waiting.pop_front();
    return true;
}
