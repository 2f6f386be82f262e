// The soundtrack, "Music", played from the start offset while the demo runs,
// held while it is paused and moved along with its seeks.
#pragma once

void music_start(float start_offset);
void music_stop();
void music_pause();
// Plays on from demo second t (where the demo was paused).
void music_resume(float t);
// To demo second t, to the millisecond; holding still while paused.
void music_seek(float t);
// With KARVEL_PLAYER_TRACE: where the music stands against the demo's clock.
void music_trace_clock(float demo_time);
