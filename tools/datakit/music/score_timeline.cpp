// The score follows the demo's sections: each piece starts with its
// section and is cut where the next piece begins.
#include "datakit/music/music.h"
#include "datakit/music/score.h"
#include "datakit/music/score_sections.h"
#include "datakit/timing.h"

#include <algorithm>

struct SectionMusic {
    int section;  // index into demo_section_times
    void (*compose)(Score* score, double start);
};

static const SectionMusic section_music[] = {
    {0, compose_intro},     {1, compose_mirror},   {2, compose_wobbel}, {3, compose_wave},
    {4, compose_gang},      {5, compose_oil},      {6, compose_greetings}, {7, compose_tunnel},
    {8, compose_water},     {10, compose_night},   {12, compose_spider}, {13, compose_finale},
    {14, compose_sofa},     {15, compose_ending},
};

// Drops what a piece wrote past its end and lets no key be held past it.
static void cut_notes(Score* score, size_t first, double end)
{
    auto past = std::remove_if(score->notes.begin() + static_cast<long>(first), score->notes.end(),
                               [end](const Note& note) { return note.start >= end - 1e-6; });
    score->notes.erase(past, score->notes.end());
    for (size_t i = first; i < score->notes.size(); ++i) {
        Note& note = score->notes[i];
        note.length = std::min(note.length, static_cast<float>(end - note.start));
    }
}

static Score build_score()
{
    Score score;
    const int pieces = sizeof section_music / sizeof section_music[0];
    for (int i = 0; i < pieces; ++i) {
        double start = demo_section_times[section_music[i].section];
        double end = i + 1 < pieces ? demo_section_times[section_music[i + 1].section] : music_seconds;
        size_t first = score.notes.size();
        section_music[i].compose(&score, start);
        cut_notes(&score, first, end);
    }
    std::stable_sort(score.notes.begin(), score.notes.end(),
                     [](const Note& a, const Note& b) { return a.start < b.start; });
    return score;
}

const Score& music_score()
{
    static const Score score = build_score();
    return score;
}
