#pragma once
// Text written into markup so that it stays text: the lecture page's HTML and the cue text
// of the WebVTT subtitles (the .vtt files and the WebM subtitle track).

#include <string>
#include <string_view>

enum class Markup {
  Html,    // &, <, >, " and ' as character references, for element text and attribute values
  WebVtt,  // &, < and > as &amp;, &lt; and &gt;; quotes stay as they are
};

std::string EscapeMarkup(std::string_view text, Markup markup);
