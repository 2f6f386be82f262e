// Window events, read one at a time.
#pragma once

enum EventKind {
    EVENT_RESIZE,      // width, height: the new client size in pixels
    EVENT_CLOSE,       // the user asked to close the window
    EVENT_KEY_DOWN,    // key
    EVENT_MOUSE_DRAG,  // width, height: pixels moved right and down with a button held
    EVENT_WHEEL,       // key: wheel steps, positive away from the user
    EVENT_SEEK,        // key: the demo time a player's seek bar asks for, in milliseconds
};

// Keys: printable ASCII keys are their lower-case character.
enum {
    KEY_RETURN = 13,
    KEY_ESCAPE = 27,
    KEY_SPACE = 32,
    KEY_LEFT = 0x100,
    KEY_RIGHT,
    KEY_UP,
    KEY_DOWN,
    KEY_PAGE_UP,
    KEY_PAGE_DOWN,
    KEY_HOME,
    KEY_END,
    KEY_F1,
    KEY_ALT_RETURN,    // Return with Alt held: not the screenshot's Return
    KEY_OTHER = 0x1ff,
};

struct PlatformEvent {
    EventKind kind;
    int width;
    int height;
    int key;
};

// True when an event was waiting; never blocks.
bool platform_poll_event(PlatformEvent* event);
