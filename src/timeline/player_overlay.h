// What the live demo shows the viewer over its picture: the keys in a
// corner (for a few seconds from the start, again on H or F1), the demo
// second after a seek and while paused; and the paused picture itself.
#pragma once

void show_key_help();
void show_position_for_a_while();
// Over the finished picture, before it is shown; nothing in recorded runs.
void draw_player_overlay();
// The finished picture, before the overlay, becomes the paused picture.
void keep_paused_picture();
// The paused picture over the whole screen, as it was kept.
void draw_paused_picture();
