"""Plays the web build in headless Chromium from a start second to the end
(or to an end second), in real time and without sound, and reports the
frame rate per section, every error on the page's console, and how often
the page asked WebGL for state (each such query waits for the browser's GPU
process to draw everything queued; a frame should need none).
Usage: play_through.py SITE [START_SECOND [END_SECOND]]"""
import sys

from devtools import Browser, Server

# The calls that make the page wait for the GPU process, counted from the
# first frame shown on (setting up asks for plenty).
WAITING_CALLS = ["getParameter", "getError", "finish"]
COUNTER = """
(function() {
  var counts = window.karvelWaits = {};
  var proto = WebGLRenderingContext.prototype;
  function playing() { return window.Module && Module.karvelFrameTimes && Module.karvelFrameTimes.length > 0; }
  %s.forEach(function(name) {
    var call = proto[name];
    counts[name] = 0;
    proto[name] = function() { if (playing()) counts[name] += 1; return call.apply(this, arguments); };
  });
})();
""" % WAITING_CALLS
# A frame needs none. The emulation asks a few times when it makes a new
# shader or buffer, and the start-up log asks for the driver's names.
ONE_OFF_WAITS = 20
WAITS_PER_FRAME = 0.05

# The section starts of the demo's timing.dat (the last is its end).
SECTIONS = [0.0, 24.0, 64.0, 82.0, 88.5, 117.0, 165.0, 195.0, 221.0, 225.0, 245.0, 249.0,
            265.0, 280.0, 330.0, 348.0, 355.0, 363.0]


def section_rates(times_ms, start, end=SECTIONS[-1]):
    """Frames per second in every section, from the times frames were shown."""
    first = times_ms[0]
    counts = [0] * (len(SECTIONS) - 1)
    for t in times_ms:
        demo = start + (t - first) / 1000.0
        for k in range(len(counts)):
            if SECTIONS[k] <= demo < min(SECTIONS[k + 1], end):
                counts[k] += 1
    rates = []
    for k, count in enumerate(counts):
        length = min(SECTIONS[k + 1], end) - max(SECTIONS[k], start)
        rates.append(count / length if length > 0 and count else None)
    return rates


def reached(start, end):
    """An expression true once the frames shown reach the end second (demo
    time runs with the page's clock from the first frame on)."""
    return (f"(function(t) {{ return !!(t && t.length && {start} + (t[t.length - 1] - t[0]) / 1000 >= {end}); }})"
            "(window.Module && Module.karvelFrameTimes)")


def main():
    site = sys.argv[1]
    start = float(sys.argv[2]) if len(sys.argv) > 2 else 0.0
    end = float(sys.argv[3]) if len(sys.argv) > 3 else SECTIONS[-1]
    server = Server(site)
    browser = Browser(server.url(f"?autostart&nosound&bench&pos={start:g}"), prelude=COUNTER)
    done = "window.karvelState == 'ended' || window.karvelState == 'error' ? window.karvelState : ''"
    if end < SECTIONS[-1]:
        done = f"{reached(start, end)} ? 'reached {end:g} s' : ({done})"
    try:
        state = browser.wait_for(done, timeout=end - start + 300, poll=0.5 if end < SECTIONS[-1] else 2.0)
        times = browser.evaluate("Module.karvelFrameTimes")
        waits = browser.evaluate("window.karvelWaits")
        errors = browser.errors()
    finally:
        browser.close()
        server.close()
    if state.startswith("reached"):
        times = [t for t in times if start + (t - times[0]) / 1000.0 < end]
    print(f"play-through from {start:g} s: {state}, {len(times)} frames")
    for k, rate in enumerate(section_rates(times, start, end)):
        if rate is not None:
            print(f"  section {k:2d} ({SECTIONS[k]:5.1f} s): {rate:5.1f} fps")
    for text in errors:
        print("console error:", text)
    allowed = ONE_OFF_WAITS + WAITS_PER_FRAME * len(times)
    print("WebGL calls that wait for the GPU process: " +
          ", ".join(f"{n} {name}" for name, n in waits.items()) + f" (at most {allowed:.0f} in all)")
    finished = state == "ended" or state.startswith("reached")
    return 0 if finished and not errors and sum(waits.values()) <= allowed else 1


if __name__ == "__main__":
    sys.exit(main())
