/*
 * Runs the two send effects one stereo sample at a time, adding their output to what the caller
 * already has. The reverb mixes its input to mono, feeds it to parallel damped combs on each side
 * and passes their sum through all-passes in series. The echo uses two delay lines that feed each
 * other. Both keep their history in DelayLine buffers, so the matching init function must run
 * first: an empty buffer has no element to read.
 */
#include "datakit/music/bus_effects.h"

#include "datakit/music/dsp.h"

#include <cstddef>

// Lengths in samples, about 25 to 37 milliseconds at 44100 Hz. They differ so that the repeats of
// the combs do not pile up together.
static const int comb_lengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
static const int allpass_lengths[4] = {556, 441, 341, 225};
// Extra samples on the right side, so a mono input still gives two different tails.
static const int stereo_spread = 23;
static const float room_feedback = 0.86f, damping = 0.3f;

static void init_line(DelayLine* line, int length)
{
    line->buffer.assign(static_cast<size_t>(length), 0.0f);
    line->at = 0;
    line->store = 0.0f;
}

// Reads before writing, so the delay is the full buffer length. An impulse of 1 comes out as 1,
// then one length later as 0.7 * 0.86 = 0.602, losing highs on each pass through the store.
static float run_comb(DelayLine* line, float input)
{
    float out = line->buffer[static_cast<size_t>(line->at)];
    line->store = flush_tiny(out * (1.0f - damping) + line->store * damping);
    line->buffer[static_cast<size_t>(line->at)] = input + line->store * room_feedback;
    if (++line->at == static_cast<int>(line->buffer.size())) line->at = 0;
    return out;
}

static float run_allpass(DelayLine* line, float input)
{
    float delayed = line->buffer[static_cast<size_t>(line->at)];
    line->buffer[static_cast<size_t>(line->at)] = flush_tiny(input + delayed * 0.5f);
    if (++line->at == static_cast<int>(line->buffer.size())) line->at = 0;
    return delayed - input;
}

void init_reverb(Reverb* reverb)
{
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 8; ++k) init_line(&reverb->combs[side][k], comb_lengths[k] + side * stereo_spread);
        for (int k = 0; k < 4; ++k) init_line(&reverb->allpasses[side][k], allpass_lengths[k] + side * stereo_spread);
    }
}

void run_reverb(Reverb* reverb, float in_left, float in_right, float* out_left, float* out_right)
{
    // Offsets the build-up in the combs: a steady input leaves one at 1 / (1 - 0.86), about 7.1
    // times its size, so eight give about 57, and 57 * 0.015 is about 0.86.
    float input = (in_left + in_right) * 0.015f;
    float wet[2] = {0.0f, 0.0f};
    for (int side = 0; side < 2; ++side) {
        for (DelayLine& comb : reverb->combs[side]) wet[side] += run_comb(&comb, input);
        for (DelayLine& allpass : reverb->allpasses[side]) wet[side] = run_allpass(&allpass, wet[side]);
    }
    *out_left += wet[0];
    *out_right += wet[1];
}

// 0.375 seconds: three eighths at 120 beats a minute.
static const int echo_length = 16538;
static const float echo_feedback = 0.4f;

void init_ping_pong(PingPong* echo)
{
    init_line(&echo->sides[0], echo_length);
    init_line(&echo->sides[1], echo_length);
}

// Input enters the left line alone and reaches the right through the feedback. An impulse of 1 on
// both inputs comes out left as 1, then right as 0.51, then left as about 0.12.
void run_ping_pong(PingPong* echo, float in_left, float in_right, float* out_left, float* out_right)
{
    DelayLine& a = echo->sides[0];
    DelayLine& b = echo->sides[1];
    size_t at = static_cast<size_t>(a.at);
    float from_left = a.buffer[at], from_right = b.buffer[at];
    // The echoes lose their highs as they bounce.
    a.store = flush_tiny(from_right * 0.6f + a.store * 0.4f);
    b.store = flush_tiny(from_left * 0.6f + b.store * 0.4f);
    a.buffer[at] = (in_left + in_right) * 0.5f + a.store * echo_feedback;
    b.buffer[at] = b.store * 0.85f;
    if (++a.at == echo_length) a.at = 0;
    // Both lines share one position, so their lengths must stay equal.
    b.at = a.at;
    *out_left += from_left;
    *out_right += from_right;
}
