// The pseudo-random sequences of the process. Every demo part draws from a
// generator of its own, which the timeline seeds again whenever the section
// that introduces the part starts, so a part's numbers depend only on the
// frames it has played since then, wherever the run began. The renderer
// draws from the generator of the part whose scene it renders.
#pragma once

enum {
    DEMO_RAND_MAX = 32767,
    // 0: set-up and anything outside the parts; 1 to 12: the parts;
    // 13: the noise over the last night section.
    RANDOM_STREAMS = 14,
    RANDOM_NOISE = 13,
};

// The next value, 0 to 32767, of the generator in use.
int demo_rand();
// The generator that demo_rand draws from from now on.
void use_random_stream(int stream);
// Starts a generator's sequence again: its state becomes its own seed, the
// stream's number (stream 1 draws the sequence that starts at state 1).
void seed_random_stream(int stream);
