// The lecture page's markup without a browser: every text escaped where it stands, the
// video named as a relative address, the chapters and the transcript with their times.
// (The page in a real browser is tested with the whole recordings.)

#include <gtest/gtest.h>

#include "host/video/lecture_page.h"
#include "machine/machine.h"
#include "types/cp866.h"

namespace {

TEST(LecturePage, FileNamesBecomeRelativeAddresses) {
  const std::pair<std::string, std::string> cases[] = {
      {"lecture.webm", "lecture.webm"},
      {"my lecture#2?.webm", "my%20lecture%232%3F.webm"},
      {"100%.webm", "100%25.webm"},
      {"лекция.webm", "%D0%BB%D0%B5%D0%BA%D1%86%D0%B8%D1%8F.webm"},
      {"a\"b'c<d>.webm", "a%22b%27c%3Cd%3E.webm"},
  };
  for (const auto& [name, url] : cases) EXPECT_EQ(UrlPathSegment(name), url) << name;
}

// A timeline with a chapter and a caption whose texts try to break out of the markup.
TEST(LecturePage, ChaptersAndTranscriptCarryTheirTimesAndEscapedTexts) {
  Machine machine;
  LectureTexts texts;
  texts.shape.sceneNames.assign(11, "scene");
  texts.shape.sceneNames.push_back("scene_keyboard_layout");  // scene 12, without a title
  texts.chapters[0] = {"Заставка <b>", "Title </a>"};
  texts.english[{1, 1}] = {"</script><script>alert(1)</script>"};
  texts.hasEnglish = true;
  LectureTimeline timeline(machine, texts);
  timeline.titleScreenShown();
  machine.delayMs(1500);
  timeline.captionShown(
      1, 1, {cp866::fromUtf8Lossy("Строка & <i>", '?'), cp866::fromUtf8Lossy("вторая", '?')});
  machine.delayMs(2000);
  timeline.captionHidden();
  machine.delayMs(500);
  timeline.sceneStarted(12);
  timeline.finish(machine.nowUs() + 100'000, 0);

  LecturePage page;
  page.videoName = "a b.webm";
  page.posterPng = {0x89, 'P', 'N', 'G'};
  page.timeline = &timeline;
  const std::string html = LecturePageHtml(page);
  EXPECT_NE(html.find("<source src=\"a%20b.webm\" type=\"video/webm\">"), std::string::npos);
  EXPECT_NE(html.find("poster=\"data:image/png;base64,iVBORw==\""), std::string::npos);
  EXPECT_NE(html.find("data-scene=\"0\" data-start=\"0.000\"><time>0:00</time> Заставка &lt;b&gt; "
                      "<span lang=\"en\">Title &lt;/a&gt;</span>"),
            std::string::npos);
  EXPECT_NE(html.find("data-scene=\"12\" data-start=\"4.000\"><time>0:04</time> "
                      "scene_keyboard_layout</a>"),
            std::string::npos);
  EXPECT_NE(
      html.find("<li data-start=\"1.500\" data-end=\"3.500\"><time>0:01</time>"
                "<p lang=\"ru\">Строка &amp; &lt;i&gt;<br>вторая</p>"
                "<p lang=\"en\">&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;</p></li>"),
      std::string::npos);
  // The page's own script is the only one.
  std::size_t scripts = 0;
  for (std::size_t at = html.find("<script"); at != std::string::npos;
       at = html.find("<script", at + 1))
    ++scripts;
  EXPECT_EQ(scripts, 1u);
}

}  // namespace
