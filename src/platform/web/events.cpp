/*
 * Queues key presses and seeks until platform_poll_event hands them out one by one, oldest first.
 * The browser's key handler and the page's exported functions add to the same queue, so their
 * events keep the order of arrival. The key handler is installed by the first poll, so keyboard
 * presses before it are not queued.
 */
#include "platform/events.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <deque>

static std::deque<PlatformEvent> waiting;
static bool listening = false;

static int translate_key(const EmscriptenKeyboardEvent* key)
{
    const unsigned long code = key->keyCode;
    if (code == 13) return key->altKey ? KEY_ALT_RETURN : KEY_RETURN;
    if (code >= 33 && code <= 36) return code == 33 ? KEY_PAGE_UP : code == 34 ? KEY_PAGE_DOWN : code == 35 ? KEY_END : KEY_HOME;
    if (code == 112) return KEY_F1;
    if (code == 27) return KEY_ESCAPE;
    if (code == 32) return KEY_SPACE;
    if (code >= 37 && code <= 40) return code == 37 ? KEY_LEFT : code == 38 ? KEY_UP : code == 39 ? KEY_RIGHT : KEY_DOWN;
    // Key codes ignore Shift, so 65 becomes 'a' (97) either way.
    if (code >= 65 && code <= 90) return static_cast<int>(code - 65 + 'a');
    if (code >= 48 && code <= 57) return static_cast<int>(code);
    return KEY_OTHER;
}

// The player's keys would scroll the page or open the browser's help.
static bool page_would_take(int key)
{
    // The range relies on the order of the key constants from KEY_LEFT to KEY_END.
    return key == KEY_SPACE || key == KEY_F1 || (key >= KEY_LEFT && key <= KEY_END);
}

static EM_BOOL key_down(int, const EmscriptenKeyboardEvent* key, void*)
{
    const int translated = translate_key(key);
    waiting.push_back({EVENT_KEY_DOWN, 0, 0, translated});
    // EM_TRUE stops the browser's own action for the key.
    return page_would_take(translated) ? EM_TRUE : EM_FALSE;
}

// The page's control bar: a key of the player's, or a seek to a second.
extern "C" EMSCRIPTEN_KEEPALIVE void karvel_page_key(int key) { waiting.push_back({EVENT_KEY_DOWN, 0, 0, key}); }

extern "C" EMSCRIPTEN_KEEPALIVE void karvel_page_seek(double seconds)
{
    // Seconds travel as whole milliseconds: 12.5 becomes 12500.
    waiting.push_back({EVENT_SEEK, 0, 0, static_cast<int>(seconds * 1000.0)});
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
