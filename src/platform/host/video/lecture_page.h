#pragma once
// The lecture page (--record=FILE.html): one HTML file that works opened from disk, with no
// network and no framework. It plays the WebM video written beside it, offers both subtitle
// tracks, lists the chapters (a click seeks there) and the whole transcript of the
// captions with their times (a click seeks there; the caption playing is highlighted). Its
// poster is the title screen. Every text is escaped for where it stands.
//
// Opened with "?selfcheck", the page checks itself once the video's metadata has loaded:
// it clicks chapter 12 and the third line of the transcript and writes what it found (the
// duration, the text tracks, the chapters, where each click took the video, what is
// highlighted then) as JSON into the element #selfcheck and to the console.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/lecture_timeline.h"

// A file name as a relative URL: every byte but letters, digits and -._~ percent-encoded.
std::string UrlPathSegment(std::string_view name);

struct LecturePage {
  std::string videoName;  // the WebM beside the page, by file name
  std::vector<std::uint8_t> posterPng;
  const LectureTimeline* timeline = nullptr;
};

std::string LecturePageHtml(const LecturePage& page);
