#!/usr/bin/env python3
"""What the lecture in a web page costs, in headless Chromium on this machine, the site
served from 127.0.0.1:

- the site's size: all its files together, each compressed with gzip -9 (goal 2 MB);
- the first picture after navigation (the page's performance mark), the first load of a
  fresh browser and the median of five loads after it (goal 1 s);
- the share of one core the page's renderer takes while the lecture plays (goal 5 %);
- a jump to scene 25 from the title screen, by its chapter: from the click to the scene's
  start on the page (goal 1 s), the median of three; and from there PgUp, a replay of the
  lecture in the page from its start up to scene 24.

  bench/web/web_numbers.py [SITE_DIR] [SECONDS]   (build-web/site, 30 s of playing)

Build the site first: scripts/web.sh --build-only."""

import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "web"))
from chromium_pipe import Chromium, Site, chromium_path  # noqa: E402

FIRST_PICTURE = ("performance.getEntriesByName('quintor:first-picture').length && "
                 "performance.getEntriesByName('quintor:first-picture')[0].startTime")

# JUMP % (scene, move): from the viewer's move (JavaScript) to that scene's start on the
# page, in ms.
JUMP = """new Promise((done) => {
  const page = window.quintorPage, told = page.scene;
  const start = performance.now();
  page.scene = (scene, title) => {
    told(scene, title);
    if (scene === %d) {
      page.scene = told;
      done(performance.now() - start);
    }
  };
  %s;
})"""
CHAPTER_25 = JUMP % (25, "document.querySelector('#chapters li[data-scene=\"25\"] button').click()")
PGUP_TO_24 = JUMP % (24, "document.dispatchEvent(new KeyboardEvent('keydown', "
                         "{key: 'PageUp', code: 'PageUp'}))")


def site_size(site):
    total = 0
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), "rb") as f:
            size = len(gzip.compress(f.read(), 9))
        print("  %-16s %8d bytes gzip" % (name, size))
        total += size
    return total


def first_picture_ms(browser, url):
    browser.navigate(url)
    return browser.wait_for(FIRST_PICTURE, timeout=20)


def main():
    site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web/site")
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 30
    if not os.path.exists(os.path.join(site, "quintor.wasm")):
        sys.exit("%s is not built: scripts/web.sh --build-only" % site)
    if not chromium_path():
        sys.exit("chromium is not installed")

    total = site_size(site)
    print("site: %.2f MB gzip (goal 2 MB)" % (total / 1e6))

    server = Site(site)
    url = server.url + "index.html"
    with Chromium(1280, 900) as browser:
        cold = first_picture_ms(browser, url)
        warm = statistics.median(first_picture_ms(browser, url) for _ in range(5))
        print("first picture: %.0f ms the first load, %.0f ms the median of five after it "
              "(goal 1000 ms)" % (cold, warm))

        browser.navigate(url + "?start=scene:1")
        browser.wait_for(FIRST_PICTURE, timeout=20)
        time.sleep(2)
        cpu, wall = browser.renderer_cpu_seconds(), time.monotonic()
        time.sleep(seconds)
        share = (browser.renderer_cpu_seconds() - cpu) / (time.monotonic() - wall)
        print("playing: %.1f %% of a core over %.0f s of scene 1 (goal 5 %%)"
              % (100 * share, seconds))

        jumps, backs = [], []
        for _ in range(3):
            browser.navigate(url)
            browser.wait_for(FIRST_PICTURE, timeout=20)
            jumps.append(browser.evaluate(CHAPTER_25, timeout=30))
            backs.append(browser.evaluate(PGUP_TO_24, timeout=30))
        print("jump to scene 25: %.0f ms, the median of %s (goal 1000 ms)"
              % (statistics.median(jumps), ", ".join("%.0f" % j for j in jumps)))
        print("then PgUp, a replay from the start to scene 24: %.0f ms, the median of %s"
              % (statistics.median(backs), ", ".join("%.0f" % j for j in backs)))
    server.close()


if __name__ == "__main__":
    main()
