"""The start page as a person meets it, in headless Chromium: the form's
fields and their defaults, options picked with the mouse and the keyboard,
Start clicked, the demo started with the words of the options picked, its
frames drawn, then Escape pressed and the demo ended. Nothing comes through
the address. Exits 1 on the first check that fails.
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

    def type(self, text):
        self.browser.call("Input.insertText", text=text)


def check(ok, what):
    print(("ok      " if ok else "FAILED  ") + what)
    if not ok:
        raise SystemExit(1)


def main():
    server = Server(sys.argv[1])
    browser = Browser(server.url(), prelude=FRAME_COUNTER)
    page = Page(browser)
    try:
        browser.wait_for("(document.getElementById('progress-text') || {}).textContent == 'Ready'", timeout=120)
        fields = browser.evaluate(FIELDS)
        check(fields == EXPECTED_FIELDS, f"the form's fields and defaults: {fields}")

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
