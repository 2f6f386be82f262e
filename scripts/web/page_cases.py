"""What a visitor is told by the page, in headless Chromium: every case
where the demo cannot play as asked gets a message in the visitor's words,
and the ways back to the start page, the sound's unblocking click and the
screenshot download work. Exits 1 on the first check that fails.
Usage: page_cases.py SITE"""
import os
import shutil
import struct
import sys
import tempfile
import time

from devtools import CHROMIUM_FLAGS, Browser, Server
from start_page import FRAME_COUNTER, check

MESSAGE = ("(function(box) { return box && !box.hidden ? box.firstChild.textContent : ''; })"
           "(document.getElementById('message'))")
STATE = "window.karvelState"


def site_variant(site, music=None, data=True):
    """A copy of the site (links) with Data left out, or Music left out
    (music=b'') or replaced by other bytes."""
    folder = tempfile.mkdtemp(prefix="karvel-site-")
    for name in os.listdir(site):
        if name == "Data" and not data or name == "Music" and music is not None:
            continue
        os.symlink(os.path.abspath(os.path.join(site, name)), os.path.join(folder, name))
    if music:
        with open(os.path.join(folder, "Music"), "wb") as out:
            out.write(music)
    return folder


def wait_message(browser, timeout=120):
    return browser.wait_for(MESSAGE, timeout=timeout)


def click(browser, selector):
    x, y = browser.evaluate(f"(function(r) {{ return [r.left + r.width / 2, r.top + r.height / 2]; }})"
                            f"(document.querySelector('{selector}').getBoundingClientRect())")
    for kind in ("mousePressed", "mouseReleased"):
        browser.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)


def key(browser, name, code):
    for kind in ("keyDown", "keyUp"):
        browser.call("Input.dispatchKeyEvent", type=kind, key=name, code=name, windowsVirtualKeyCode=code,
                     nativeVirtualKeyCode=code)


def wait_frames(browser, count=20):
    browser.wait_for(f"{STATE} && {STATE} != 'loading'", timeout=120)
    browser.wait_for(f"window.karvelFrames >= {count} || {STATE} != 'running'", timeout=120)
    state = browser.evaluate(STATE)
    if state != "running":
        print(f"        the page is {state}: {browser.evaluate(MESSAGE)}")
    return state == "running"


def opened(browser, url):
    browser.open(url)
    browser.wait_for(f"location.href == {url!r} && document.readyState == 'complete'", timeout=30)


def refused_at_once(server):
    """Opened as a file, or without WebGL: said before anything loads."""
    page = os.path.abspath(os.path.join(server.folder, "index.html"))
    browser = Browser("file://" + page)
    try:
        text = wait_message(browser, 30)
        check("must be served by a web server" in text and "python3 -m http.server" in text,
              "opened from file://: says it must be served, and how")
    finally:
        browser.close()
    browser = Browser(server.url(), flags=CHROMIUM_FLAGS + ["--disable-webgl", "--disable-3d-apis"])
    try:
        text = wait_message(browser, 30)
        check("needs WebGL" in text and "Firefox" in text and browser.evaluate("form.start.disabled"),
              "no WebGL: says what the page needs and which browsers have it, Start off")
    finally:
        browser.close()


ADDRESS_CASES = [
    ("pos=-5", "pos=-5, but the start second must be a number of at least 0"),
    ("pos=abc", "pos=abc, but the start second must be a number of at least 0"),
    ("pos=1e309", "pos=1e309, but the start second must be a number of at least 0"),
    ("res=99999x99999", "res=99999x99999, a 99999x99999 picture; width and height must lie from 8 to 16384"),
    ("res=0x0", "res=0x0, a 0x0 picture"),
    ("res=abc", "res=abc, which is no size"),
]


def bad_address(server):
    """Each bad value in the address is named on the page, and nothing
    starts by itself."""
    browser = Browser("about:blank")
    try:
        for words, said in ADDRESS_CASES:
            opened(browser, server.url(f"?{words}&autostart"))
            text = wait_message(browser, 30)
            time.sleep(1)
            check(said in text and browser.evaluate(STATE) == "loading", f"?{words}: {text.splitlines()[0]}")
    finally:
        browser.close()


def missing_files(site):
    """Data missing, Music missing with sound on and off, Music that cannot
    be decoded: each said in words, and the offer to play without sound
    plays."""
    cases = [
        ("no Data", site_variant(site, data=False), "?autostart",
         "the file Data) is missing on the server (404"),
        ("no Music, sound on", site_variant(site, music=b""), "?autostart",
         "the file Music) is missing on the server (404"),
        ("Music not MP3", site_variant(site, music=b"not a sound " * 4096), "?autostart",
         "cannot be decoded by this browser"),
    ]
    for name, folder, query, said in cases:
        server = Server(folder)
        browser = Browser(server.url(query), prelude=FRAME_COUNTER)
        try:
            text = wait_message(browser)
            check(said in text and browser.evaluate(STATE) == "error", f"{name}: {text.splitlines()[0]}")
            if name == "no Data":
                check(browser.evaluate("form.start.disabled"), "no Data: Start is off")
                continue
            offer = browser.evaluate("document.getElementById('message-action').textContent")
            check(offer == "Play without sound", f"{name}: offers to play without sound ({offer})")
            click(browser, "#message-action")
            check(wait_frames(browser), f"{name}: 'Play without sound' plays")
        finally:
            browser.close()
            server.close()
    folder = cases[1][1]
    server = Server(folder)
    browser = Browser(server.url("?nosound&autostart"), prelude=FRAME_COUNTER)
    try:
        check(wait_frames(browser) and not browser.evaluate(MESSAGE), "no Music, sound off: plays without a word")
    finally:
        browser.close()
        server.close()
    for _, folder, _, _ in cases:
        shutil.rmtree(folder)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def playing(server):
    """The loading log goes with the first frame; Return downloads a PNG;
    Escape, the end and a start past the end come back to the start page
    with 'Play again'."""
    downloads = tempfile.mkdtemp(prefix="karvel-downloads-")
    browser = Browser(server.url("?pos=100&nosound&autostart"), prelude=FRAME_COUNTER)
    try:
        check(wait_frames(browser, 5), "the demo plays")
        browser.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        log = browser.evaluate("document.getElementById('loading').textContent")
        check(log == "", f"the loading log is gone once frames show ({log!r})")
        key(browser, "Enter", 13)
        shot = os.path.join(downloads, "shot0000.png")
        end = time.time() + 30
        while time.time() < end and not os.path.exists(shot):
            time.sleep(0.2)
        time.sleep(0.5)
        size = png_size(shot) if os.path.exists(shot) else None
        check(size == (640, 480), f"Return downloads shot0000.png, a 640x480 PNG ({size})")
        key(browser, "Escape", 27)
        browser.wait_for(f"{STATE} != 'running'", timeout=30)
        back = browser.evaluate("[window.karvelState, form.hidden, form.start.textContent, form.start.disabled]")
        check(back == ["ended", False, "Play again", False], f"Escape: the start page with 'Play again' ({back})")
        click(browser, "#start")
        browser.wait_for("location.search.indexOf('autostart') >= 0", timeout=30)
        browser.wait_for(f"{STATE} == 'running'", timeout=120)
        check(browser.evaluate("location.search") == "?res=640x480&pos=100&nosound&autostart",
              "'Play again' plays again with the same options")

        opened(browser, server.url("?pos=9999&nosound&autostart"))
        text = wait_message(browser)
        check("The demo is " in text and "lies past its end" in text and not browser.evaluate("form.hidden"),
              f"a start past the end: {text}")
        length = float(text.split("(")[1].split(" ")[0])
        opened(browser, server.url(f"?pos={length - 1.5}&nosound&autostart"))
        browser.wait_for(f"{STATE} == 'running'", timeout=120)
        browser.wait_for(f"{STATE} != 'running'", timeout=60)
        back = browser.evaluate("[window.karvelState, form.hidden, form.start.textContent]")
        check(back == ["ended", False, "Play again"], f"the demo's end: the start page with 'Play again' ({back})")
    finally:
        browser.close()
        shutil.rmtree(downloads)


def blocked_sound(server):
    """Without a click the browser keeps sound off: the page says so, and a
    click brings the sound in at the second the picture has reached."""
    flags = [f for f in CHROMIUM_FLAGS if not f.startswith("--autoplay-policy")]
    browser = Browser(server.url("?pos=100&autostart"), prelude=FRAME_COUNTER, flags=flags)
    try:
        check(wait_frames(browser), "autostart with sound: the demo plays")
        note = browser.evaluate("document.getElementById('sound-off').hidden ? '' : "
                                "document.getElementById('sound-off').textContent")
        check("Sound is off" in note, f"the blocked sound is said: {note}")
        time.sleep(3)
        demo = browser.evaluate("(performance.now() - Module.karvelMusic.base) / 1000")
        click(browser, "#canvas")
        browser.wait_for("document.getElementById('sound-off').hidden", timeout=20)
        state = browser.evaluate("[Module.karvelMusic.context.state, Module.karvelMusic.from]")
        check(state[0] == "running" and demo > 102 and demo - 0.5 < state[1] < demo + 2.0,
              f"a click turns the sound on at the picture's second ({state[1]:.2f} s, picture {demo:.2f} s)")
    finally:
        browser.close()


def main():
    site = sys.argv[1]
    server = Server(site)
    try:
        refused_at_once(server)
        bad_address(server)
        playing(server)
        blocked_sound(server)
    finally:
        server.close()
    missing_files(site)
    return 0


if __name__ == "__main__":
    sys.exit(main())
