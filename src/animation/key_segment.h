// The part of a sorted key list that one spline runs through at a time, and
// the interpolation of one key channel over it. Shared by the camera and
// the mesh key evaluators.
#pragma once

#include "animation/spline.h"

#include <cstddef>
#include <vector>

struct KeySpan {
    int first;                  // the segment's first key in the list
    std::vector<float> times;   // key times of the segment in seconds
    float t;                    // the time to evaluate the channels at
};

// The segment for time t (seconds) of a key list with the given frames,
// ascending; key time = frame / fps. Without a usable fps (0, negative, not
// a number) the list holds still at its first key.
KeySpan find_key_span(const std::vector<float>& frames, float fps, float t);
// Fatal when the span's time lies before its first key, which leaves the
// spline nothing to run through: a message naming the scene's file and
// whose keys they are (kind and name, or kind alone when name is null),
// when the scene has a file.
void check_key_span(const KeySpan& span, const Scene* scene, const char* kind, const char* name);

template <typename Key>
std::vector<float> key_frames(const Key* keys, int count)
{
    std::vector<float> frames(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) frames[static_cast<size_t>(i)] = keys[i].frame;
    return frames;
}

// The spline through one channel, value(key), of the span's keys at its time.
template <typename Key, typename Channel>
float interpolate_channel(const Key* keys, const KeySpan& span, Channel value)
{
    std::vector<float> values(span.times.size());
    for (size_t i = 0; i < values.size(); ++i) values[i] = value(keys[span.first + static_cast<int>(i)]);
    return calc_spline(span.times.data(), values.data(), static_cast<int>(values.size()), span.t);
}
