/*
 * Builds the lecture page as one string. LecturePageHtml joins a fixed style and script with parts
 * made from the timeline: ChapterList and Transcript write lists whose data attributes carry the
 * times, and Base64 puts the poster into the page itself. In the browser the script reads those
 * attributes back to seek, to highlight and to build the subtitle tracks. The element ids,
 * attribute names and lang values written here must therefore stay in step with the selectors in
 * kStyle and kScript.
 */
#include "host/video/lecture_page.h"

#include <cstdio>

#include "host/markup_text.h"

namespace {

// Packs three bytes into a 24-bit number and writes it as four digits of six bits. Bytes missing
// from the last group count as zero and their digits become '=': the single byte 0x4D gives
// 0x4D0000, digits 19 and 16, so "TQ==". Empty input gives an empty string.
std::string Base64(const std::vector<std::uint8_t>& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::uint32_t n = static_cast<std::uint32_t>(bytes[i]) << 16 |
                            (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                            (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    text += kDigits[n >> 18 & 63];
    text += kDigits[n >> 12 & 63];
    text += i + 1 < bytes.size() ? kDigits[n >> 6 & 63] : '=';
    text += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
  }
  return text;
}

// Seconds with three decimals, for the page's data attributes.
std::string Seconds(std::uint64_t timeUs) {
  // Rounds to the nearest millisecond, so 1234567 us becomes "1.235". The largest 64-bit time
  // needs 18 characters, well within the buffer.
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(timeUs) / 1e6);
  return text;
}

// "m:ss", or "h:mm:ss" past an hour.
std::string ClockTime(std::uint64_t timeUs) {
  // Part seconds are cut off, not rounded: 3725900000 us is 3725 s, shown as "1:02:05". The first
  // number has no leading zero, so 59 s is "0:59".
  const std::uint64_t s = timeUs / 1'000'000;
  char text[32];
  if (s >= 3600) {
    std::snprintf(
        text, sizeof text, "%llu:%02llu:%02llu", static_cast<unsigned long long>(s / 3600),
        static_cast<unsigned long long>(s / 60 % 60), static_cast<unsigned long long>(s % 60));
  } else {
    std::snprintf(text, sizeof text, "%llu:%02llu", static_cast<unsigned long long>(s / 60),
                  static_cast<unsigned long long>(s % 60));
  }
  return text;
}

// Escapes each line by itself and only then puts <br> between them, so the breaks stay markup. The
// script's linesOf relies on this shape: it takes the text nodes between the breaks and joins them
// with newlines for a subtitle cue.
std::string Lines(const std::vector<std::string>& lines) {
  std::string html;
  for (const std::string& line : lines)
    html += (html.empty() ? "" : "<br>") + EscapeMarkup(line, Markup::Html);
  return html;
}

// The script seeks to data-start and cancels the jump that href="#" would cause; data-scene is
// what its self-check looks a chapter up by. The visible time is in whole seconds, while the seek
// uses the milliseconds of data-start.
std::string ChapterList(const std::vector<Chapter>& chapters) {
  std::string html = "<ol>\n";
  for (const Chapter& chapter : chapters) {
    html += "<li><a href=\"#\" data-scene=\"" + std::to_string(chapter.scene) + "\" data-start=\"" +
            Seconds(chapter.startUs) + "\"><time>" + ClockTime(chapter.startUs) + "</time> " +
            EscapeMarkup(chapter.title, Markup::Html);
    if (!chapter.english.empty())
      html += " <span lang=\"en\">" + EscapeMarkup(chapter.english, Markup::Html) + "</span>";
    html += "</a></li>\n";
  }
  return html + "</ol>\n";
}

std::string Transcript(const std::vector<Cue>& cues) {
  std::string html = "<ol>\n";
  for (const Cue& cue : cues) {
    // data-start and data-end serve two uses in the script: the span in which the entry is
    // highlighted and the times of its subtitle cue.
    html += "<li data-start=\"" + Seconds(cue.startUs) + "\" data-end=\"" + Seconds(cue.endUs) +
            "\"><time>" + ClockTime(cue.startUs) + "</time><p lang=\"ru\">" + Lines(cue.russian) +
            "</p>";
    // A caption without English gets no English paragraph, and the script then adds no English cue
    // for it. If no caption has one, the page ends up without an English track.
    if (!cue.english.empty()) html += "<p lang=\"en\">" + Lines(cue.english) + "</p>";
    html += "</li>\n";
  }
  return html + "</ol>\n";
}

// The classes current and playing are set by the script as the video runs. The video box is fixed
// at 4:3 and object-fit: fill stretches the picture to it, whatever the pixel size of the frames.
// The rule for English inside a link puts a chapter's English title on a line of its own.
const char kStyle[] = R"(<style>
body { margin: 0; padding: 1em; display: grid; gap: 1em;
  grid-template-columns: minmax(0, 3fr) minmax(18em, 1fr);
  font: 15px/1.4 sans-serif; background: #0b1a2a; color: #e8eef4; }
video { width: 100%; aspect-ratio: 4 / 3; background: #000; object-fit: fill; }
h1 { font-size: 1.3em; margin: 0 0 .5em; }
h2 { font-size: 1.05em; margin: .5em 0; }
aside { display: flex; flex-direction: column; gap: 1em; max-height: calc(100vh - 2em); }
#chapters, #transcript { overflow: auto; }
#transcript { flex: 1; }
ol { list-style: none; margin: 0; padding: 0; }
a, #transcript li { display: block; color: inherit; text-decoration: none; padding: .25em .4em;
  border-radius: .3em; cursor: pointer; }
a:hover, #transcript li:hover { background: #1d3550; }
time { color: #9fb6cc; margin-right: .5em; font-variant-numeric: tabular-nums; }
#transcript p { margin: .1em 0; }
p[lang=en], span[lang=en] { color: #b8c8d8; font-size: .92em; }
a [lang=en] { display: block; }
.current, #transcript li.playing { background: #2b4f78; }
button { font: inherit; margin-right: .3em; }
button[aria-pressed=true] { font-weight: bold; }
</style>
)";

// Subtitle tracks are built from the transcript, so the page needs no subtitle file; a language
// without paragraphs gets no track and its button is hidden. Cue text is escaped again because
// textContent has undone the HTML escaping and a VTTCue parses markup. An entry is lit from its
// start up to but not including its end, and the last chapter stays lit to the end. mark() skips
// elements whose state is unchanged, so the lists scroll only when the highlight moves. The
// self-check listens for "seeked" before it clicks, and highlight was registered earlier, so the
// classes are already updated when it reads them.
const char kScript[] = R"(<script>
"use strict";
const video = document.getElementById("video");
const chapterLinks = [...document.querySelectorAll("#chapters a")];
const entries = [...document.querySelectorAll("#transcript li")];
const buttons = [...document.querySelectorAll("#tracks button")];

function escapeCue(text) {
  return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
}
function linesOf(element) {
  return [...element.childNodes].filter(n => n.nodeType === Node.TEXT_NODE)
    .map(n => n.textContent).join("\n");
}
const tracks = [["ru", "Русский"], ["en", "English"]].filter(([language]) =>
  entries.some(e => e.querySelector(`p[lang=${language}]`))).map(([language, label]) => {
    const track = video.addTextTrack("subtitles", label, language);
    for (const entry of entries) {
      const text = entry.querySelector(`p[lang=${language}]`);
      if (text) track.addCue(new VTTCue(+entry.dataset.start, +entry.dataset.end, escapeCue(linesOf(text))));
    }
    track.mode = "disabled";
    return track;
  });
function showTrack(language) {
  for (const track of video.textTracks) track.mode = track.language === language ? "showing" : "disabled";
  for (const b of buttons) b.setAttribute("aria-pressed", String(b.dataset.track === language));
}
for (const b of buttons) {
  if (b.dataset.track && !tracks.some(t => t.language === b.dataset.track)) b.hidden = true;
  b.addEventListener("click", () => showTrack(b.dataset.track));
}
function seek(event, seconds) {
  event.preventDefault();
  video.currentTime = seconds;
}
for (const a of chapterLinks) a.addEventListener("click", e => seek(e, +a.dataset.start));
for (const li of entries) li.addEventListener("click", e => seek(e, +li.dataset.start));
function mark(elements, isOn) {
  for (const element of elements) {
    const on = isOn(element);
    if (on === element.classList.contains(element.tagName === "A" ? "current" : "playing")) continue;
    element.classList.toggle(element.tagName === "A" ? "current" : "playing", on);
    if (on) element.scrollIntoView({block: "nearest"});
  }
}
function highlight() {
  const t = video.currentTime;
  mark(entries, e => t >= +e.dataset.start && t < +e.dataset.end);
  mark(chapterLinks, a => {
    const next = chapterLinks[chapterLinks.indexOf(a) + 1];
    return t >= +a.dataset.start && (!next || t < +next.dataset.start);
  });
}
video.addEventListener("timeupdate", highlight);
video.addEventListener("seeked", highlight);

async function selfCheck() {
  const out = document.getElementById("selfcheck");
  const result = {};
  try {
    await new Promise((resolve, reject) => {
      if (video.readyState >= 1) return resolve();
      video.addEventListener("loadedmetadata", resolve, {once: true});
      video.addEventListener("error", () => reject(new Error("the video did not load")), {once: true});
    });
    result.duration = video.duration;
    result.aspect = video.videoWidth / video.videoHeight;
    result.textTracks = video.textTracks.length;
    result.trackLanguages = [...video.textTracks].map(t => t.language);
    result.chapters = chapterLinks.length;
    result.transcript = entries.length;
    const clickAndSeek = async element => {
      const seeked = new Promise(resolve => video.addEventListener("seeked", resolve, {once: true}));
      element.click();
      await seeked;
      return video.currentTime;
    };
    const twelfth = chapterLinks.find(a => a.dataset.scene === "12");
    if (twelfth) {
      result.chapter12 = +twelfth.dataset.start;
      result.seekedTo = await clickAndSeek(twelfth);
      result.currentChapter = document.querySelector("#chapters a.current")?.dataset.scene ?? null;
    }
    if (entries.length > 2) {
      result.line3 = +entries[2].dataset.start;
      result.line3SeekedTo = await clickAndSeek(entries[2]);
      result.playingLine = entries.indexOf(document.querySelector("#transcript li.playing")) + 1;
    }
  } catch (error) {
    result.error = String(error.message || error);
  }
  out.textContent = JSON.stringify(result);
  out.hidden = false;
  console.log("selfcheck " + out.textContent);
}
if (new URLSearchParams(location.search).has("selfcheck")) selfCheck();
</script>
)";

}  // namespace

std::string UrlPathSegment(std::string_view name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string url;
  // The bytes must be unsigned: a UTF-8 byte above 0x7F would be negative as a signed char and c
  // >> 4 would fall outside kHex. The letter "л" is the bytes D0 BB and becomes "%D0%BB"; a space
  // becomes "%20". A slash or colon is encoded too, so the result stays one path segment and
  // cannot be read as a scheme.
  for (unsigned char c : name) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

// The timeline must be set, since it is dereferenced without a test; the poster may be empty.
std::string LecturePageHtml(const LecturePage& page) {
  const LectureTimeline& timeline = *page.timeline;
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>quintor: лекция</title>\n";
  html += kStyle;
  html += "</head>\n<body>\n<main>\n<h1>quintor: лекция</h1>\n";
  html += "<video id=\"video\" controls preload=\"metadata\"";
  // The poster is embedded as a data URL, so the page needs no image file beside it. Without a
  // poster the attribute is left out.
  if (!page.posterPng.empty())
    html += " poster=\"data:image/png;base64," + Base64(page.posterPng) + "\"";
  // The address is relative, so the video has to stay in the same directory as the page and keep
  // its name.
  html += ">\n<source src=\"" + EscapeMarkup(UrlPathSegment(page.videoName), Markup::Html) +
          "\" type=\"video/webm\">\n</video>\n";
  html +=
      "<p id=\"tracks\">Субтитры: <button data-track=\"\">нет</button>"
      "<button data-track=\"ru\">русские</button><button data-track=\"en\" lang=\"en\">English"
      "</button></p>\n<pre id=\"selfcheck\" hidden></pre>\n</main>\n<aside>\n";
  html += "<nav id=\"chapters\"><h2>Главы</h2>\n" + ChapterList(timeline.chapters()) + "</nav>\n";
  html += "<section id=\"transcript\"><h2>Текст лекции</h2>\n" + Transcript(timeline.cues()) +
          "</section>\n</aside>\n";
  // The script comes after the elements because it looks them up as soon as it runs; placed in the
  // head it would find no video, chapters or transcript.
  html += kScript;
  return html + "</body>\n</html>\n";
}
