// What the front end's files tell each other.
#pragma once

// A texture operation bound id in the backend.
void draw_note_bound_texture(int id);
