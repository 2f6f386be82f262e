"""Writes stills of the web build: OUTDIR/still-00.png, ... at demo seconds.
Usage: stills.py SITE OUTDIR T1,T2,...
Each still is played from the start of its section, like plx_karvel --stills T."""
import base64
import os
import subprocess
import sys

from devtools import Browser, Server


def one_still(server, t, png):
    """Plays from the start of t's section, as plx_karvel --stills does, and
    writes the picture at t. One page per still: a page plays one run."""
    browser = Browser(server.url(f"?stills={t:g}"))
    try:
        state = browser.wait_for("window.karvelState == 'ended' || window.karvelState == 'error' ? "
                                 "window.karvelState : ''", timeout=900, poll=0.5)
        if state == "error":
            raise SystemExit(f"web stills: the page reports an error at {t:g} s:\n" + "\n".join(browser.errors()))
        stills = browser.evaluate("window.karvelStills")
        if not stills:
            raise SystemExit(f"web stills: no picture at {t:g} s")
        tga = png[:-4] + ".tga"
        with open(tga, "wb") as f:
            f.write(base64.b64decode(stills[0]))
        subprocess.run(["convert", "-auto-orient", tga, png], check=True)
        os.remove(tga)
        return browser.errors()
    finally:
        browser.close()


def main():
    site, out, times = sys.argv[1], sys.argv[2], [float(t) for t in sys.argv[3].split(",")]
    os.makedirs(out, exist_ok=True)
    server = Server(site)
    errors = []
    try:
        for i, t in enumerate(times):
            errors += one_still(server, t, os.path.join(out, f"still-{i:02d}.png"))
    finally:
        server.close()
    for text in errors:
        print("console error:", text, file=sys.stderr)
    print(f"web stills: wrote {len(times)} pictures to {out}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
