"""The start page as a person meets it, in headless Chromium: the form's
fields and their defaults and the player's keys, options picked with the
mouse and the keyboard, Start clicked, the demo started with the words of
the options picked, its frames drawn; then the player's keys (Space pauses
and plays on, Right seeks, F goes full screen and back) and its control bar
(shown by the mouse; the seek bar, play and pause), then Escape pressed and
the demo ended. Nothing comes through the address. Exits 1 on the first
check that fails.
Usage: start_page.py SITE"""
import sys
import time

from devtools import Browser, Server

# Counts the animation frames from the moment the demo runs.
FRAME_COUNTER = """
(function() {
  window.karvelFrames = 0;
  var request = window.requestAnimationFrame;
  window.requestAnimationFrame = function(callback) {
    return request.call(window, function(t) {
      if (window.karvelState === 'running') window.karvelFrames += 1;
      callback(t);
    });
  };
})();
"""
FIELDS = """JSON.stringify({
  res: [form.res.value, Array.from(form.res.options).map(function(o) { return o.text; })],
  pos: form.pos.value, sound: form.sound.checked, stat: form.stat.checked,
  start: !form.start.disabled && !form.hidden})"""
EXPECTED_FIELDS = ('{"res":["640x480",["640x480","800x600","1024x768","1280x960"]],"pos":"0",'
                   '"sound":true,"stat":false,"start":true}')


class Page:
    def __init__(self, browser):
        self.browser = browser

    def centre(self, selector):
        box = self.browser.evaluate(f"(function(r) {{ return [r.left + r.width / 2, r.top + r.height / 2]; }})"
                                    f"(document.querySelector('{selector}').getBoundingClientRect())")
        return box

    def click(self, selector):
        x, y = self.centre(selector)
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def key(self, name, code):
        for kind in ("keyDown", "keyUp"):
            self.browser.call("Input.dispatchKeyEvent", type=kind, key=name, code=name,
                              windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)

    def move(self, x, y):
        self.browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)

    def click_at(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def type(self, text):
        self.browser.call("Input.insertText", text=text)


def check(ok, what):
    print(("ok      " if ok else "FAILED  ") + what)
    if not ok:
        raise SystemExit(1)


PLAYER = "window.karvelPlayer"


def seconds(browser):
    return browser.evaluate(f"{PLAYER}.seconds")


def wait_until(browser, expression, what):
    try:
        browser.wait_for(expression, timeout=60, poll=0.2)
    except TimeoutError:
        check(False, what + f" ({browser.evaluate('JSON.stringify(' + PLAYER + ')')})")


def check_player(browser, page):
    """The player's keys and control bar on the running demo."""
    page.key(" ", 32)
    wait_until(browser, f"{PLAYER}.paused", "Space pauses")
    held = seconds(browser)
    time.sleep(1.0)
    check(seconds(browser) == held, f"paused, the demo stands at {held:.2f} s")
    page.key("ArrowRight", 39)
    wait_until(browser, f"Math.abs({PLAYER}.seconds - {held + 10}) < 0.01", "Right seeks 10 s on, still paused")
    check(browser.evaluate(f"{PLAYER}.paused"), f"Right while paused: paused at {held + 10:.2f} s")
    page.key(" ", 32)
    wait_until(browser, f"!{PLAYER}.paused && {PLAYER}.seconds > {held + 10.2}", "Space plays on")
    check(True, "Space plays on from there")

    page.move(300, 300)
    wait_until(browser, "!document.getElementById('controls').hidden", "the control bar shows when the mouse moves")
    check(True, "the control bar shows when the mouse moves")
    marks = browser.evaluate("document.querySelectorAll('#seek .mark').length")
    check(marks == 16, f"the seek bar marks the 16 section starts after the first ({marks})")
    box = browser.evaluate("(function(r) { return [r.left, r.top + r.height / 2, r.width]; })"
                           "(document.getElementById('seek').getBoundingClientRect())")
    end = browser.evaluate(f"{PLAYER}.starts[{PLAYER}.starts.length - 1]")
    page.click_at(box[0] + box[2] * 100.0 / end, box[1])
    wait_until(browser, f"{PLAYER}.seconds > 99 && {PLAYER}.seconds < 103", "a click on the seek bar at 100 s")
    check(True, f"a click on the seek bar seeks to 100 s ({seconds(browser):.1f} s)")
    page.click("#play")
    wait_until(browser, f"{PLAYER}.paused", "the play button pauses")
    page.click("#play")
    wait_until(browser, f"!{PLAYER}.paused", "the play button plays on")
    check(True, "the play button pauses and plays on")

    page.key("f", 70)
    wait_until(browser, "!!document.fullscreenElement", "F goes full screen")
    page.key("f", 70)
    wait_until(browser, "!document.fullscreenElement", "F goes back to the window")
    check(True, "F goes full screen and back")


def main():
    server = Server(sys.argv[1])
    browser = Browser(server.url(), prelude=FRAME_COUNTER)
    page = Page(browser)
    try:
        browser.wait_for("(document.getElementById('progress-text') || {}).textContent == 'Ready'", timeout=120)
        fields = browser.evaluate(FIELDS)
        check(fields == EXPECTED_FIELDS, f"the form's fields and defaults: {fields}")
        keys = browser.evaluate("document.querySelectorAll('#keys dt').length")
        check(keys == 8, f"the start page lists the player's keys ({keys})")

        # The second resolution by the keyboard, start second 300, sound off,
        # statistics on, all by mouse and keys.
        page.key("Tab", 9)  # the first field: the resolution
        page.key("ArrowDown", 40)
        page.click("input[name=pos]")
        browser.evaluate("form.pos.select()")
        page.type("300")
        page.click("input[name=sound]")
        page.click("input[name=stat]")
        fields = browser.evaluate(FIELDS)
        check('"res":["800x600"' in fields and '"pos":"300"' in fields and '"sound":false' in fields
              and '"stat":true' in fields, f"the options picked: {fields}")

        page.click("#start")
        words = "plx_karvel window res800x600x32 pos300 nosound stat"
        started = browser.wait_for("window.karvelState == 'running' || window.karvelState == 'error'", timeout=120)
        check(started and (("log", words) in browser.console), f"Start runs '{words}'")
        check(browser.evaluate("form.hidden"), "the form is gone")
        browser.wait_for("window.karvelFrames >= 30 || window.karvelState != 'running'", timeout=120)
        check(browser.evaluate("window.karvelState") == "running", "the demo draws frames")
        size = browser.evaluate("(function(c) { return c.width + 'x' + c.height; })(document.getElementById('canvas'))")
        check(size == "800x600", f"the picture is 800x600 ({size})")

        check_player(browser, page)

        # From second 300 the demo would run for another minute.
        page.key("Escape", 27)
        t = time.time()
        try:
            state = browser.wait_for("window.karvelState != 'running' ? window.karvelState : ''", timeout=30, poll=0.2)
        except TimeoutError:
            state = "still running"
        check(state == "ended", f"Escape ends the demo ({state}, {time.time() - t:.1f} s)")
        errors = browser.errors()
        check(not errors, "no errors on the console" + "".join("\n  " + e for e in errors))
    finally:
        browser.close()
        server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
