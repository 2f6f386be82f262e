/*
 * Cuts a key list at repeated frames and picks the piece that time t falls in. find_key_span
 * locates the current key, widens from it to the nearest cut on each side and turns that piece's
 * frames into seconds. check_key_span then tests the result, so that a time ahead of the first key
 * is reported with the keys' owner.
 */
#include "animation/key_segment.h"
#include "shell/log.h"

#include <cmath>

namespace {

// Key i starts a new segment: it has the frame of the key before it.
bool starts_segment(const std::vector<float>& frames, int i)
{
    return frames[static_cast<size_t>(i)] == frames[static_cast<size_t>(i) - 1];
}

// The last key at or before t, moved past a cut it sits on; 0 for none.
int current_key(const std::vector<float>& frames, float fps, float t)
{
    const int count = static_cast<int>(frames.size());
    int cur = 0;
    for (int i = 0; i < count; ++i)
        if (frames[static_cast<size_t>(i)] / fps <= t) cur = i;
    // Stepping past the cut lets the scan for lo, which stops below cur, still count it: frames 0,
    // 10, 10, 20 at frame time 10 give cur 3 and the segment of keys 2 and 3. With a cut on the
    // last key, cur becomes count.
    if (cur > 0 && starts_segment(frames, cur)) ++cur;
    return cur;
}

} // namespace

KeySpan find_key_span(const std::vector<float>& frames, float fps, float t)
{
    const int count = static_cast<int>(frames.size());
    if (count == 0) return {0, {}, t};
    // A single key at time 0, evaluated at 0, makes the spline return the first key's value. The
    // negated test also catches NaN.
    if (!(fps > 0) || !std::isfinite(fps)) return {0, {0.0f}, 0.0f};
    const int cur = current_key(frames, fps, t);
    int lo = 0;
    for (int i = 1; i < cur && i < count; ++i)
        if (starts_segment(frames, i)) lo = i;
    int hi = count;
    for (int i = count - 1; i > cur; --i)
        if (starts_segment(frames, i)) hi = i;
    KeySpan span = {lo, {}, t};
    for (int i = lo; i < hi; ++i) span.times.push_back(frames[static_cast<size_t>(i)] / fps);
    return span;
}

void check_key_span(const KeySpan& span, const Scene* scene, const char* kind, const char* name)
{
    if (span.times.empty() || span.t >= span.times[0] || !scene->file_name[0]) return;
    fatal_file_errorf(scene->file_name,
                      "Critical error: t<x[0] in calc_spline! The keys of the %s%s%.64s%s start at %g s, after %g s",
                      kind, name ? " \"" : "", name ? name : "", name ? "\"" : "", static_cast<double>(span.times[0]),
                      static_cast<double>(span.t));
}
