/*
 * Turns short texts, such as melodies, hit patterns, chord names and rhythms, into timed notes
 * appended to a score. Chord names are first parsed into a root and intervals without an octave;
 * the caller's low pitch then decides the register. The notes are added in the order of the calls,
 * not of time, yet the mixer stops at the first note that starts after its chunk, so the score has
 * to be sorted by start before it is rendered.
 */
#include "datakit/music/score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

void add_note(Score* score, Instrument instrument, double start, float length, float pitch, float velocity,
              float pan, float param)
{
    score->notes.push_back({start, length, pitch, velocity, pan, param, instrument});
}

// Reads a letter, an optional # or b and one octave digit as a MIDI number: a4 gives 12 * 5 + 9 =
// 69, bb3 gives 12 * 4 + 10 = 58. On failure it returns -1 and leaves used as it was.
int parse_pitch(const char* text, int* used)
{
    static const int classes[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    int letter = std::tolower(static_cast<unsigned char>(text[0])) - 'a';
    if (letter < 0 || letter > 6) return -1;
    int pitch_class = classes[letter];
    int at = 1;
    if (text[at] == '#') {
        ++pitch_class;
        ++at;
    } else if (text[at] == 'b' && std::isdigit(static_cast<unsigned char>(text[at + 1]))) {
        --pitch_class;
        ++at;
    }
    if (!std::isdigit(static_cast<unsigned char>(text[at]))) return -1;
    int octave = text[at] - '0';
    *used = at + 1;
    return 12 * (octave + 1) + pitch_class;
}

// Copies the next space-separated token of text into token; false at the end.
static bool next_token(const char** text, char* token, size_t capacity)
{
    const char* at = *text;
    while (*at == ' ') ++at;
    if (*at == '\0') return false;
    size_t length = 0;
    while (at[length] != '\0' && at[length] != ' ') ++length;
    // A token too long for the buffer is cut, but text still moves past all of it, so the rest
    // isn't read as another token.
    size_t kept = std::min(length, capacity - 1);
    std::memcpy(token, at, kept);
    token[kept] = '\0';
    *text = at + length;
    return true;
}

// Each token takes one step: a pitch starts a note, '-' holds the open one, anything else is a
// rest. With a step of 0.5, "c4 - . e4" gives c4 at 0 lasting 0.46 + 0.5 = 0.96 s and e4 at 1.5.
void add_melody(Score* score, Instrument instrument, double start, double step, const char* tokens, float velocity,
                float param, int transpose)
{
    char token[16];
    bool open = false;
    size_t open_index = 0;
    int index = 0;
    while (next_token(&tokens, token, sizeof token)) {
        // Bar lines are only for the eye and must not advance index, or all later notes would come
        // late.
        if (std::strcmp(token, "|") == 0) continue;
        int used = 0;
        int pitch = parse_pitch(token, &used);
        if (token[0] == '-' && open) {
            score->notes[open_index].length += static_cast<float>(step);
        } else if (pitch >= 0) {
            add_note(score, instrument, start + index * step, static_cast<float>(step * 0.92),
                     static_cast<float>(pitch + transpose), velocity, 0.0f, param);
            // An index rather than a pointer, since adding notes may move the storage.
            open_index = score->notes.size() - 1;
            open = true;
        } else {
            open = false;
        }
        ++index;
    }
}

// Every character is one step: x a full hit, o one at half velocity, others silence. "x.o." with a
// step of 0.25 and two repeats hits at 0, 0.5, 1 and 1.5, the second and fourth softly. Hits have
// length 0, so their sound is all tail.
void add_hits(Score* score, Instrument instrument, double start, double step, const char* pattern, int repeats,
              float velocity, float pitch, float param, float pan)
{
    int length = static_cast<int>(std::strlen(pattern));
    for (int r = 0; r < repeats; ++r)
        for (int i = 0; i < length; ++i) {
            double at = start + (r * length + i) * step;
            if (pattern[i] == 'x') add_note(score, instrument, at, 0.0f, pitch, velocity, pan, param);
            if (pattern[i] == 'o') add_note(score, instrument, at, 0.0f, pitch, velocity * 0.5f, pan, param);
        }
}

struct ChordQuality {
    const char* name;
    int intervals[5];
    int count;
};

// Semitones above the root; 14 is the ninth, an octave and a tone up. Callers keep pitches in
// arrays of five, so a longer chord needs those enlarged too.
static const ChordQuality qualities[] = {
    {"", {0, 4, 7}, 3},           {"m", {0, 3, 7}, 3},          {"7", {0, 4, 7, 10}, 4},
    {"m7", {0, 3, 7, 10}, 4},     {"maj7", {0, 4, 7, 11}, 4},   {"sus2", {0, 2, 7}, 3},
    {"sus4", {0, 5, 7}, 3},       {"add9", {0, 4, 7, 14}, 4},   {"madd9", {0, 3, 7, 14}, 4},
    {"m9", {0, 3, 7, 10, 14}, 5}, {"5", {0, 7}, 2},             {"dim", {0, 3, 6}, 3},
    {"maj9", {0, 4, 7, 11, 14}, 5},
};

static bool parse_chord(const char* token, Chord* chord)
{
    char lower[16];
    size_t i = 0;
    for (; token[i] != '\0' && i < sizeof lower - 1; ++i) lower[i] = token[i];
    lower[i] = '\0';
    // Only the root's letter is lowered; the quality is compared exactly as written.
    lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
    // The octave digit only helps parse_pitch find the root.
    char probe[4] = {lower[0], '4', '\0', '\0'};
    int at = 1;
    // Here a b after the letter is always a flat, as no quality starts with b: "Bbm" probes "bb4"
    // and leaves "m".
    if (lower[1] == '#' || lower[1] == 'b') {
        probe[1] = lower[1];
        probe[2] = '4';
        at = 2;
    }
    int used = 0;
    int pitch = parse_pitch(probe, &used);
    if (pitch < 0) return false;
    for (const ChordQuality& quality : qualities)
        if (std::strcmp(lower + at, quality.name) == 0) {
            chord->root = pitch % 12;
            std::memcpy(chord->intervals, quality.intervals, sizeof chord->intervals);
            chord->count = quality.count;
            return true;
        }
    return false;
}

int parse_progression(const char* text, Chord* chords, int capacity)
{
    char token[16];
    int count = 0;
    // A name that can't be parsed doesn't advance count, so the next chord takes its slot and its
    // place in time.
    while (count < capacity && next_token(&text, token, sizeof token))
        if (parse_chord(token, &chords[count])) ++count;
    return count;
}

// Folds each tone by octaves into [low, low + 12), so neighbouring chords stay close together and
// may be inverted. G major with low 60 has 7, 11 and 14, which become 67, 71 and 62, sorted to 62,
// 67, 71.
int chord_pitches(const Chord& chord, int low, int* pitches)
{
    for (int i = 0; i < chord.count; ++i) {
        int pitch = chord.root + chord.intervals[i];
        while (pitch < low) pitch += 12;
        while (pitch >= low + 12) pitch -= 12;
        pitches[i] = pitch;
    }
    std::sort(pitches, pitches + chord.count);
    return chord.count;
}

static int root_pitch(const Chord& chord, int low)
{
    int pitch = chord.root;
    while (pitch < low) pitch += 12;
    return pitch;
}

void add_chords(Score* score, Instrument instrument, double start, double chord_length, const char* progression,
                int low, float velocity, float param)
{
    Chord chords[64];
    int count = parse_progression(progression, chords, 64);
    for (int c = 0; c < count; ++c) {
        int pitches[5];
        int n = chord_pitches(chords[c], low, pitches);
        for (int i = 0; i < n; ++i) {
            // Spreads the tones from low on the left to high on the right, a triad at -0.4, 0 and
            // 0.4; a single tone stays in the middle, which also avoids dividing by zero.
            float pan = n > 1 ? -0.4f + 0.8f * static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
            add_note(score, instrument, start + c * chord_length, static_cast<float>(chord_length),
                     static_cast<float>(pitches[i]), velocity, pan, param);
        }
    }
}

// The rhythm is stretched over each chord and starts afresh with the next: x plays the root, o its
// octave, 5 its fifth. With 2 s a chord and eight characters a step is 0.25 s, so x alone lasts
// 0.2 s and "x-" 0.45 s.
void add_bassline(Score* score, double start, double chord_length, const char* progression, const char* rhythm,
                  int low, float velocity, float param)
{
    Chord chords[64];
    int count = parse_progression(progression, chords, 64);
    int steps = static_cast<int>(std::strlen(rhythm));
    double step = chord_length / steps;
    for (int c = 0; c < count; ++c) {
        int root = root_pitch(chords[c], low);
        for (int s = 0; s < steps; ++s) {
            int offset = rhythm[s] == 'x' ? 0 : rhythm[s] == 'o' ? 12 : rhythm[s] == '5' ? 7 : -1;
            if (rhythm[s] == '-' && !score->notes.empty()) score->notes.back().length += static_cast<float>(step);
            if (offset < 0) continue;
            add_note(score, inst_bass, start + c * chord_length + s * step, static_cast<float>(step * 0.8),
                     static_cast<float>(root + offset), velocity, 0.0f, param);
        }
    }
}

void add_arpeggio(Score* score, Instrument instrument, double start, double chord_length, const char* progression,
                  double step, const char* order, int low, float velocity, float param)
{
    Chord chords[64];
    int count = parse_progression(progression, chords, 64);
    // Rounded, not cut, so that a quotient such as 15.9999 still gives 16 steps.
    int steps = static_cast<int>(std::lround(chord_length / step));
    int order_length = static_cast<int>(std::strlen(order));
    for (int c = 0; c < count; ++c) {
        int pitches[5];
        int n = chord_pitches(chords[c], low, pitches);
        for (int s = 0; s < steps; ++s) {
            // Needs at least one character in order, all of them digits. The pattern begins again
            // at every chord.
            int index = order[s % order_length] - '0';
            // Digits beyond the chord's tones go on an octave higher: in a triad 3 is the lowest
            // tone plus 12, 4 the middle one plus 12.
            float pitch = static_cast<float>(pitches[index % n] + 12 * (index / n));
            float pan = (s % 2 == 0) ? -0.35f : 0.35f;
            add_note(score, instrument, start + c * chord_length + s * step, static_cast<float>(step * 0.7), pitch,
                     velocity, pan, param);
        }
    }
}
