"""The lecture in a web page, in headless Chromium, served from 127.0.0.1: its first
picture, the pictures of start moments against the native program's screenshots pixel for
pixel, the viewer's keys and chapters, the addresses it cannot start at, and the sound of
a melody against the WAV of a headless run.

  python3 page_tests.py SITE_DIR STAGE_DIR

SITE_DIR is the browser build's site (scripts/web.sh --build-only), STAGE_DIR the native
build's stage with the program and the lecture's data. Without Chromium or the site the
tests are skipped (exit code 77), but for CI (CI=true), where that fails."""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium_pipe import Chromium, Site, chromium_path  # noqa: E402
from pictures_and_tones import (data_url_pixels, differing_pixels, png_pixels,  # noqa: E402
                                tones, wav_runs)

SITE, STAGE = (os.path.abspath(a) for a in sys.argv[1:3]) if len(sys.argv) >= 3 else ("", "")

FIRST_PICTURE = "performance.getEntriesByName('quintor:first-picture').length > 0"
PAUSED = "document.title.endsWith('paused')"
ENDED = "!document.getElementById('message').hidden && document.getElementById('message').textContent"
SCENE = "window.quintorPage && window.quintorPage.sceneNow"


def native_run(drive, *options):
    """Runs the native program headless on a fresh copy of the lecture's data; it ends with
    the lecture or at its --time-limit."""
    if os.path.exists(drive):
        shutil.rmtree(drive)
    os.makedirs(drive)
    for pattern in ("*.CHR", "*.win", "*.pcx", "*.txt"):
        for file in glob.glob(os.path.join(STAGE, pattern)):
            shutil.copy(file, drive)
    run = subprocess.run([os.path.join(STAGE, "quintor"), "--headless", "--drive=C:" + drive]
                         + list(options), cwd=drive, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True)
    if run.returncode not in (0, 124):
        raise RuntimeError("the native run ended with %d: %s" % (run.returncode, run.stderr))


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="quintor-web-")
        cls.site = Site(SITE)
        cls.browser = Chromium(1280, 900)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.site.close()
        shutil.rmtree(cls.work, ignore_errors=True)

    def open(self, query=""):
        self.browser.navigate(self.site.url + "index.html" + query)
        self.browser.wait_for("document.readyState === 'complete'")

    def canvas(self):
        return data_url_pixels(self.browser.evaluate(
            "document.getElementById('screen').toDataURL('image/png')"))

    def press(self, key, code, key_code):
        self.browser.key(key, code, key_code)


class Pictures(PageTest):
    def test_the_first_picture_is_marked_and_on_the_canvas(self):
        self.open()
        self.browser.wait_for(FIRST_PICTURE, timeout=10)
        width, height, rows = self.canvas()
        self.assertEqual((width, height), (640, 350))
        self.assertGreater(len({p for row in rows for p in row}), 4)  # the title's colours

    def test_a_paused_start_shows_the_native_screenshot_of_that_moment(self):
        moments = ["scene:1", "scene:7+2", "scene:12", "scene:19+20", "scene:23", "scene:25"]
        shots = {m: os.path.join(self.work, m.replace(":", "_") + ".png") for m in moments}
        native_run(os.path.join(self.work, "shots"),
                   *["--screenshot=%s:%s" % (m, path) for m, path in shots.items()])
        for moment in moments:
            with self.subTest(moment=moment):
                self.open("?start=" + moment.replace("+", "%2B") + "&paused")
                self.browser.wait_for(FIRST_PICTURE + " && " + PAUSED, timeout=15)
                with open(shots[moment], "rb") as f:
                    native = png_pixels(f.read())
                differing = differing_pixels(self.canvas(), native)
                self.assertEqual(len(differing), 0, "first differing pixels: %s" % differing[:5])


class Keys(PageTest):
    def test_pgdn_goes_to_the_next_scene_plus_speeds_up_esc_ends(self):
        self.open("?start=scene:3")
        self.browser.wait_for(FIRST_PICTURE + " && " + SCENE + " === 3", timeout=15)
        self.press("PageDown", "PageDown", 34)
        self.browser.wait_for(SCENE + " === 4", timeout=10)
        self.press("+", "Equal", 187)
        self.assertEqual(self.browser.wait_for(
            "document.getElementById('speed').textContent.endsWith('2') && "
            "document.getElementById('speed').textContent", timeout=5), "speed ×2")
        self.press("p", "KeyP", 80)
        self.browser.wait_for(PAUSED, timeout=5)
        self.press("Escape", "Escape", 27)  # Esc ends a pause, and the lecture
        self.assertIn("The lecture has ended", self.browser.wait_for(ENDED, timeout=10))

    # The picture the page shows first after it went ahead to a moment, read back as soon
    # as it is drawn.
    CATCH_PICTURES = """(() => {
      const page = window.quintorPage, ahead = page.goingAhead, show = page.showPicture;
      const pace = page.waitFactor;
      let armed = false;
      window.caught = [];
      window.paces = [];
      page.waitFactor = (factor) => { window.paces.push(factor); pace(factor); };
      page.goingAhead = (going) => { if (going) armed = true; ahead(going); };
      page.showPicture = (rgba, first, count) => {
        show(rgba, first, count);
        if (!armed) return;
        armed = false;
        window.caught.push(document.getElementById('screen').toDataURL('image/png'));
      };
      return true;
    })()"""

    def test_jumps_show_their_scenes_first_picture_and_keep_the_viewers_pace(self):
        shots = {n: os.path.join(self.work, "jump%d.png" % n) for n in (24, 25)}
        native_run(os.path.join(self.work, "jumps"),
                   *["--screenshot=scene:%d:%s" % (n, path) for n, path in shots.items()])
        self.open()
        self.browser.wait_for(FIRST_PICTURE, timeout=10)
        self.browser.evaluate(self.CATCH_PICTURES)
        self.press("+", "Equal", 187)
        self.browser.wait_for("document.getElementById('speed').textContent === 'speed ×2'",
                              timeout=5)
        self.browser.evaluate("document.querySelector('#chapters li[data-scene=\"25\"] button')"
                              ".click()")
        self.browser.wait_for(SCENE + " === 25 && window.caught.length === 1", timeout=10)
        self.press("PageUp", "PageUp", 33)  # a replay in the same page, up to scene 24
        self.browser.wait_for(SCENE + " === 24 && window.caught.length === 2", timeout=10)
        # The replay was at the lecture's own pace until it showed; then the viewer's pace was
        # put back, and the page heard of it.
        self.assertEqual(self.browser.wait_for("window.paces.length === 2 && window.paces",
                                               timeout=5), [0.5, 0.5])
        for scene, url in zip((25, 24), self.browser.evaluate("window.caught")):
            with self.subTest(scene=scene):
                with open(shots[scene], "rb") as f:
                    differing = differing_pixels(data_url_pixels(url), png_pixels(f.read()))
                self.assertEqual(len(differing), 0, "first differing pixels: %s" % differing[:5])


class BadAddresses(PageTest):
    def test_a_start_the_lecture_does_not_have_or_never_reaches_is_said_in_words(self):
        cases = [("?start=scene:99", "no moment of the lecture"),
                 ("?start=later", "no moment of the lecture"),
                 ("?start=99999", "never came to")]
        for query, words in cases:
            with self.subTest(query=query):
                self.open(query)
                text = self.browser.wait_for(ENDED, timeout=15)
                self.assertIn(words, text)
                self.assertIn("Watch it from the start", text)


class WhatTheBrowserLacks(PageTest):
    def open_without(self, name):
        script = self.browser.call(
            "Page.addScriptToEvaluateOnNewDocument",
            {"source": "delete window.%s; delete window.webkit%s;" % (name, name)},
            session=self.browser.session)["identifier"]
        try:
            self.open()
        finally:
            self.browser.call("Page.removeScriptToEvaluateOnNewDocument",
                              {"identifier": script}, session=self.browser.session)

    def test_without_web_audio_the_page_says_so_and_shows_the_lecture(self):
        self.open_without("AudioContext")
        self.browser.wait_for(FIRST_PICTURE, timeout=10)
        self.assertIn("no Web Audio", self.browser.wait_for(
            "!document.getElementById('message').hidden && "
            "document.getElementById('message').textContent", timeout=5))

    def test_without_webassembly_the_page_says_so(self):
        self.open_without("WebAssembly")
        self.assertIn("cannot run WebAssembly", self.browser.wait_for(
            "document.getElementById('notice').textContent.includes('WebAssembly') && "
            "document.getElementById('notice').textContent", timeout=5))

    def test_a_hidden_tab_pauses_the_lecture_and_a_shown_one_resumes_it(self):
        self.open("?start=scene:2")
        self.browser.wait_for(FIRST_PICTURE + " && " + SCENE + " === 2", timeout=15)
        hide = """Object.defineProperty(document, 'hidden', {configurable: true, get: () => %s});
                  document.dispatchEvent(new Event('visibilitychange')); true"""
        self.browser.evaluate(hide % "true")
        self.browser.wait_for(PAUSED, timeout=5)
        self.browser.evaluate(hide % "false")
        self.browser.wait_for("!(" + PAUSED + ")", timeout=5)


class Sound(PageTest):
    # The melody of the music editor, from 0.4 s after this moment for about 4 s.
    MOMENT = "scene:19+19.5"
    RECORD_SECONDS = 5.5

    TAP = """(async () => {
      const speaker = window.quintorPage.speaker;
      const code = `registerProcessor('tap', class extends AudioWorkletProcessor {
        process(inputs) {
          const input = inputs[0][0];
          this.port.postMessage(input ? input.slice(0) : new Float32Array(128));
          return true;
        }
      });`;
      const url = URL.createObjectURL(new Blob([code], {type: 'text/javascript'}));
      await speaker.context.audioWorklet.addModule(url);
      const tap = new AudioWorkletNode(speaker.context, 'tap');
      window.tapped = [];
      tap.port.onmessage = (event) => window.tapped.push(event.data);
      speaker.node.connect(tap);
      tap.connect(speaker.context.destination);
      return true;
    })()"""

    RUNS = """(() => {
      const runs = [];
      for (const block of window.tapped)
        for (const x of block) {
          const s = Math.round(x * 32768);
          if (runs.length && runs[runs.length - 1][0] === s) runs[runs.length - 1][1]++;
          else runs.push([s, 1]);
        }
      return runs;
    })()"""

    def test_a_melody_sounds_as_the_headless_wav_has_it(self):
        wav = os.path.join(self.work, "melody.wav")
        native_run(os.path.join(self.work, "sound"), "--start=" + self.MOMENT,
                   "--audio=" + wav, "--time-limit=900")
        expected = tones(wav_runs(wav), 44100)
        self.open("?start=" + self.MOMENT.replace("+", "%2B") + "&paused")
        self.browser.wait_for(PAUSED + " && !!window.quintorPage.speaker.node", timeout=15)
        self.assertEqual(self.browser.evaluate("window.quintorPage.speaker.context.sampleRate"),
                         44100)
        self.browser.evaluate(self.TAP)
        self.press("p", "KeyP", 80)
        time.sleep(self.RECORD_SECONDS)
        heard = tones(self.browser.evaluate(self.RUNS), 44100)
        expected = [t for t in expected if t[0] < expected[0][0] + self.RECORD_SECONDS - 1.5]
        lists = "expected %s, heard %s" % (
            [(round(a - expected[0][0], 3), round(b)) for a, b in expected],
            [(round(a - heard[0][0], 3), round(b)) for a, b in heard] if heard else [])
        self.assertGreaterEqual(len(expected), 8, lists)
        self.assertGreaterEqual(len(heard), len(expected), lists)
        # The same tones at the same moments (within 10 ms), counted from the first.
        for (at, hz), (heard_at, heard_hz) in zip(expected, heard):
            self.assertAlmostEqual(heard_hz, hz, delta=hz * 0.01, msg=lists)
            self.assertAlmostEqual(heard_at - heard[0][0], at - expected[0][0], delta=0.010,
                                   msg=lists)


def main():
    reason = ("chromium is not installed" if not chromium_path() else
              "the site %s is not built (scripts/web.sh --build-only)" % SITE
              if not os.path.exists(os.path.join(SITE, "quintor.wasm")) else "")
    if reason:
        print("page_tests: skipped: " + reason)
        sys.exit(1 if os.environ.get("CI") == "true" else 77)
    program = unittest.main(argv=sys.argv[:1], exit=False, verbosity=2)
    sys.exit(0 if program.result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
