// Renders the score: every note on its own into the buses, then the shared
// reverb and echo, the kick's ducking and the master stage.
#include "datakit/music/bus_effects.h"
#include "datakit/music/dsp.h"
#include "datakit/music/instruments.h"
#include "datakit/music/master.h"
#include "datakit/music/music.h"

#include <algorithm>
#include <cmath>

// The track is rendered in chunks; notes that began earlier are rendered
// again from their start, the reverb and echo run on between chunks.
static const int chunk_samples = 16 * sample_rate;
// A stretch that starts later begins this much earlier so that the reverb
// and echo are filled as in the whole track.
static const int64_t preroll_samples = 10 * sample_rate;

// The level of the summed buses before the master stage.
static const float mix_level = 0.445f;

struct Bus {
    std::vector<float> left, right;
};

struct Mix {
    Bus drums, music, reverb, echo;
    std::vector<float> note_left, note_right;
    std::vector<double> kicks;   // times of the kicks, ascending
    std::vector<float> kick_levels;
    Reverb room;
    PingPong bounce;
    FilterCoefficients air;  // rolls off the top above 12 kHz
    FilterState air_left, air_right;
};

static int64_t to_samples(double seconds)
{
    return std::llround(seconds * sample_rate);
}

static void clear_bus(Bus* bus)
{
    bus->left.assign(chunk_samples, 0.0f);
    bus->right.assign(chunk_samples, 0.0f);
}

// The note's samples from its start up to the chunk's end, with a short
// fade at the very end of its tail.
static int render_whole_note(const Note& note, int64_t end, Mix* mix)
{
    const InstrumentInfo& info = instruments[note.instrument];
    int64_t start = to_samples(note.start);
    int64_t last = start + to_samples(note_duration(note));
    int count = static_cast<int>(std::min(last, end) - start);
    mix->note_left.assign(static_cast<size_t>(count), 0.0f);
    mix->note_right.assign(static_cast<size_t>(count), 0.0f);
    info.render(note, count, mix->note_left.data(), mix->note_right.data());
    const int fade = 220;
    for (int i = std::max(0, count - fade); i < count; ++i) {
        float g = static_cast<float>(last - start - i) / static_cast<float>(fade);
        if (g < 1.0f) {
            mix->note_left[static_cast<size_t>(i)] *= g;
            mix->note_right[static_cast<size_t>(i)] *= g;
        }
    }
    return count;
}

static void add_note_to_buses(const Note& note, int64_t chunk_start, Mix* mix)
{
    const InstrumentInfo& info = instruments[note.instrument];
    int64_t start = to_samples(note.start);
    int count = render_whole_note(note, chunk_start + chunk_samples, mix);
    float gain = note.velocity * info.gain;
    float angle = (note.pan + 1.0f) * 0.7853982f;
    float gain_left = gain * std::cos(angle) * 1.4142136f, gain_right = gain * std::sin(angle) * 1.4142136f;
    Bus* dry = info.ducked ? &mix->music : &mix->drums;
    for (int i = static_cast<int>(std::max<int64_t>(0, chunk_start - start)); i < count; ++i) {
        size_t at = static_cast<size_t>(start + i - chunk_start);
        float l = mix->note_left[static_cast<size_t>(i)] * gain_left;
        float r = mix->note_right[static_cast<size_t>(i)] * gain_right;
        dry->left[at] += l;
        dry->right[at] += r;
        mix->reverb.left[at] += l * info.reverb_send;
        mix->reverb.right[at] += r * info.reverb_send;
        mix->echo.left[at] += l * info.delay_send;
        mix->echo.right[at] += r * info.delay_send;
    }
}

static void render_chunk_notes(const Score& score, int64_t chunk_start, Mix* mix)
{
    for (Bus* bus : {&mix->drums, &mix->music, &mix->reverb, &mix->echo}) clear_bus(bus);
    int64_t chunk_end = chunk_start + chunk_samples;
    for (const Note& note : score.notes) {
        int64_t start = to_samples(note.start);
        if (start >= chunk_end) break;
        if (start + to_samples(note_duration(note)) <= chunk_start) continue;
        add_note_to_buses(note, chunk_start, mix);
    }
}

// How far the kick at time t pushes the other instruments down.
static float duck_gain(const Mix& mix, double t)
{
    auto after = std::upper_bound(mix.kicks.begin(), mix.kicks.end(), t);
    if (after == mix.kicks.begin()) return 1.0f;
    size_t k = static_cast<size_t>(after - mix.kicks.begin()) - 1;
    float since = static_cast<float>(t - mix.kicks[k]);
    float depth = 0.55f * mix.kick_levels[k];
    float shape = since < 0.006f ? since / 0.006f : std::exp(-(since - 0.006f) / 0.11f);
    return 1.0f - depth * shape;
}

static void mix_chunk(int64_t chunk_start, int64_t first, int64_t end, Mix* mix, std::vector<int16_t>* stereo)
{
    for (int i = 0; i < chunk_samples && chunk_start + i < end; ++i) {
        size_t at = static_cast<size_t>(i);
        double t = static_cast<double>(chunk_start + i) / sample_rate;
        float duck = duck_gain(*mix, t);
        float left = mix->drums.left[at] + duck * mix->music.left[at];
        float right = mix->drums.right[at] + duck * mix->music.right[at];
        run_reverb(&mix->room, mix->reverb.left[at], mix->reverb.right[at], &left, &right);
        run_ping_pong(&mix->bounce, mix->echo.left[at] * duck, mix->echo.right[at] * duck, &left, &right);
        left = run_filter(&mix->air_left, mix->air, left).low;
        right = run_filter(&mix->air_right, mix->air, right).low;
        if (chunk_start + i < first) continue;
        float gain = master_gain(t) * mix_level;
        size_t out = static_cast<size_t>(chunk_start + i - first) * 2;
        (*stereo)[out] = to_pcm(limit_peak(left * gain));
        (*stereo)[out + 1] = to_pcm(limit_peak(right * gain));
    }
}

static void collect_kicks(const Score& score, Mix* mix)
{
    for (const Note& note : score.notes)
        if (note.instrument == inst_kick) {
            mix->kicks.push_back(note.start);
            mix->kick_levels.push_back(std::min(1.0f, note.velocity));
        }
}

void render_music(float from_seconds, float seconds, std::vector<int16_t>* stereo)
{
    const Score& score = music_score();
    int64_t first = to_samples(from_seconds);
    int64_t end = first + std::max<int64_t>(0, to_samples(seconds));
    stereo->assign(static_cast<size_t>(end - first) * 2, 0);
    Mix mix;
    init_reverb(&mix.room);
    init_ping_pong(&mix.bounce);
    set_filter(&mix.air, 12000.0f, 0.3f);
    collect_kicks(score, &mix);
    for (int64_t chunk = std::max<int64_t>(0, first - preroll_samples); chunk < end; chunk += chunk_samples) {
        render_chunk_notes(score, chunk, &mix);
        mix_chunk(chunk, first, end, &mix, stereo);
    }
}
