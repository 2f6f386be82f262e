// The shader drawing's start in a new OpenGL ES 2 context.
#pragma once

// Looks the entry points up, drops what an earlier context held, puts the
// state to GL's initial one and opens the frame at width x height with the
// viewport over it. False with the reason in error when one of these fails.
bool es2_start(int width, int height, char* error, int room);
