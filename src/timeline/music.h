// The soundtrack, "Music", played from the start offset while the demo runs.
#pragma once

void music_start(float start_offset);
void music_stop();
