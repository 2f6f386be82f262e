#include "datakit/music/master.h"

#include "datakit/timing.h"

#include <cmath>

struct GainPoint {
    double time;
    float gain;
};

// Linear between the points; the last point holds on.
static const GainPoint gain_points[] = {
    {0.0, 1.0f},   {193.0, 1.0f}, {195.0, 0.35f}, {195.0, 1.0f},
    {355.0, 1.0f}, {363.0, 0.0f},
};

static float faded_gain(double t)
{
    const int count = sizeof gain_points / sizeof gain_points[0];
    if (t <= gain_points[0].time) return gain_points[0].gain;
    for (int i = 1; i < count; ++i) {
        const GainPoint& a = gain_points[i - 1];
        const GainPoint& b = gain_points[i];
        if (t < b.time) return a.gain + (b.gain - a.gain) * static_cast<float>((t - a.time) / (b.time - a.time));
    }
    return gain_points[count - 1].gain;
}

// The music draws breath before every section: it sinks by 12 dB in the
// last 140 ms and comes back within 3 ms of the start, so each new picture
// arrives on a clear attack.
static float breath_gain(double t)
{
    const double sink_from = 0.14, sink_time = 0.03, rise_time = 0.003;
    const float depth = 0.75f;
    for (int k = 1; k + 1 < demo_section_time_count; ++k) {
        double start = demo_section_times[k];
        if (t < start - sink_from || t >= start + rise_time) continue;
        if (t >= start) return 1.0f - depth * static_cast<float>((start + rise_time - t) / rise_time);
        return 1.0f - depth * static_cast<float>(std::fmin(1.0, (t - (start - sink_from)) / sink_time));
    }
    return 1.0f;
}

float master_gain(double t)
{
    return faded_gain(t) * breath_gain(t);
}

float limit_peak(float x)
{
    const float knee = 0.5f, ceiling = 0.89f;
    float size = std::fabs(x);
    if (size <= knee) return x;
    float limited = knee + (ceiling - knee) * std::tanh((size - knee) / (ceiling - knee));
    return x < 0.0f ? -limited : limited;
}

int16_t to_pcm(float x)
{
    float scaled = std::round(x * 32767.0f);
    if (scaled > 32767.0f) scaled = 32767.0f;
    if (scaled < -32768.0f) scaled = -32768.0f;
    return static_cast<int16_t>(scaled);
}
