"""Where a frame's time goes in the web build between two demo seconds:
plays from START in headless Chromium (real time, silent) and, from START + 1
to END, counts and times every WebGL call and every animation-frame pass,
and takes a CPU profile of the page.
Usage: profile.py SITE START END [TOP]"""
import collections
import sys

from devtools import Browser, Server
from play_through import reached

# Wraps every WebGL method and the animation-frame callbacks; counts only
# while window.karvelProfile is true.
PRELUDE = r"""
(function() {
  var stats = window.karvelGLStats = {calls: {}, ms: {}, frames: 0, frameMs: 0};
  var now = performance.now.bind(performance);
  var proto = WebGLRenderingContext.prototype;
  Object.getOwnPropertyNames(proto).forEach(function(name) {
    var d = Object.getOwnPropertyDescriptor(proto, name);
    if (!d || typeof d.value !== 'function' || name === 'constructor') return;
    var f = d.value;
    proto[name] = function() {
      if (!window.karvelProfile) return f.apply(this, arguments);
      var t = now();
      var r = f.apply(this, arguments);
      stats.ms[name] = (stats.ms[name] || 0) + now() - t;
      stats.calls[name] = (stats.calls[name] || 0) + 1;
      return r;
    };
  });
  var raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = function(callback) {
    return raf(function(time) {
      if (!window.karvelProfile) return callback(time);
      var t = now();
      callback(time);
      stats.frames += 1;
      stats.frameMs += now() - t;
    });
  };
})();
"""


def self_times(profile):
    """Self time per function (name and script line), in milliseconds."""
    nodes = {n["id"]: n for n in profile["nodes"]}
    counts = collections.Counter(profile["samples"])
    total_us = profile["endTime"] - profile["startTime"]
    per_sample = total_us / max(1, len(profile["samples"])) / 1000.0
    out = collections.Counter()
    for node_id, count in counts.items():
        frame = nodes[node_id]["callFrame"]
        name = frame["functionName"] or "(anonymous)"
        where = frame.get("url", "").rsplit("/", 1)[-1]
        out[f"{name} {where}:{frame.get('lineNumber', -1) + 1}" if where else name] += count * per_sample
    return out


def main():
    site, start, end = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
    top = int(sys.argv[4]) if len(sys.argv) > 4 else 25
    server = Server(site)
    browser = Browser(server.url(f"?autostart&nosound&bench&pos={start:g}"), prelude=PRELUDE)
    try:
        browser.wait_for(reached(start, start + 1.0), timeout=300, poll=0.1)
        browser.call("Profiler.enable")
        browser.call("Profiler.setSamplingInterval", interval=200)
        browser.evaluate("window.karvelProfile = true; Module.karvelFrameTimes.length")
        first = browser.evaluate("Module.karvelFrameTimes.length")
        browser.call("Profiler.start")
        browser.wait_for(reached(start, end), timeout=300, poll=0.1)
        profile = browser.call("Profiler.stop")["profile"]
        browser.evaluate("window.karvelProfile = false")
        stats = browser.evaluate("window.karvelGLStats")
        times = browser.evaluate("Module.karvelFrameTimes")[first:]
        errors = browser.errors()
    finally:
        browser.close()
        server.close()
    frames = max(1, stats["frames"])
    span = (times[-1] - times[0]) / max(1, len(times) - 1) if len(times) > 1 else 0.0
    gl_ms = sum(stats["ms"].values())
    print(f"{start + 1:g} to {end:g} s: {stats['frames']} frames, {1000.0 / span if span else 0:.1f} fps, "
          f"{span:.2f} ms between frames shown")
    print(f"  per frame: {stats['frameMs'] / frames:.2f} ms in the animation-frame pass, "
          f"of it {gl_ms / frames:.2f} ms in {sum(stats['calls'].values()) / frames:.0f} WebGL calls")
    print("  WebGL calls, by time: ms per frame, calls per frame")
    for name, ms in sorted(stats["ms"].items(), key=lambda kv: -kv[1])[:top]:
        print(f"    {name:28s} {ms / frames:7.3f} ms {stats['calls'][name] / frames:8.1f}")
    print("  CPU profile, self time: ms per frame")
    for name, ms in self_times(profile).most_common(top):
        print(f"    {ms / frames:7.3f} ms  {name}")
    for text in errors:
        print("console error:", text)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
