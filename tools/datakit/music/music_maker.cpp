/*
 * Renders the track from 0 to music_seconds, then encodes it whole.
 */
#include "datakit/music/music.h"

void make_music(AssetSet* assets)
{
    std::vector<int16_t> stereo;
    render_music(0.0f, music_seconds, &stereo);
    assets->beside.push_back({"Music", encode_mp3(stereo)});
}
