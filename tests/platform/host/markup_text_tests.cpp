// Text set into markup: nothing in it can open a tag, end an attribute or a cue's times, in
// HTML and in WebVTT cue text, and a reference already in the text is kept as text.

#include <gtest/gtest.h>

#include "host/markup_text.h"

namespace {

TEST(Markup, TextCannotOpenATagEndAnAttributeOrEndTheCueTimes) {
  struct Case {
    std::string text;
    std::string html;
    std::string webVtt;
  };
  const Case cases[] = {
      {"plain", "plain", "plain"},
      {"a & b", "a &amp; b", "a &amp; b"},
      {"&amp;", "&amp;amp;", "&amp;amp;"},
      {"</script><script>alert(1)</script>", "&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;",
       "&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"00:01.000 --> 00:02.000", "00:01.000 --&gt; 00:02.000", "00:01.000 --&gt; 00:02.000"},
      {"\"quoted\" & 'single'", "&quot;quoted&quot; &amp; &#39;single&#39;",
       "\"quoted\" &amp; 'single'"},
      {"Кадр \"1\" <мир>", "Кадр &quot;1&quot; &lt;мир&gt;", "Кадр \"1\" &lt;мир&gt;"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeMarkup(c.text, Markup::Html), c.html) << c.text;
    EXPECT_EQ(EscapeMarkup(c.text, Markup::WebVtt), c.webVtt) << c.text;
  }
}

}  // namespace
