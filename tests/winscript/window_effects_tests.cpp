// The window picture on page 1 and the ways it reaches page 0: instant show and hide, the
// zigzag and spiral effects with their clicks, and moves. Pages are compared byte for byte.

#include <algorithm>
#include <set>
#include <utility>

#include "speaker/speaker.h"
#include "winscript/window_copy.h"
#include "winscript/window_effects.h"
#include "winscript/window_image.h"
#include "winscript_fixture.h"

namespace {

constexpr double kRefreshUs = 1e6 / Machine::kRefreshRateHz;

class WindowEffectsTest : public WinScriptTest {
 protected:
  // A window of the given body size and shadow at (x, y) whose picture on page 1 is noise.
  void PlaceWindow(int x, int y, int width, int height, int dx, int dy) {
    WindowScript& w = windowScript;
    w.winX = static_cast<std::int16_t>(x);
    w.winY = static_cast<std::int16_t>(y);
    w.winWidth = static_cast<std::int16_t>(width);
    w.winHeight = static_cast<std::int16_t>(height);
    w.shadowDx = static_cast<std::uint8_t>(dx);
    w.shadowDy = static_cast<std::uint8_t>(dy);
    Noise(1, 5, 0, 174);
  }
  void AddTextLine(const std::string& text) { windowScript.textLines.AddString(text); }

  // Byte columns of refreshes waited for by f, counted on the virtual clock from a retrace.
  template <typename F>
  long Refreshes(F f) {
    WaitRetrace();
    const std::uint64_t start = machine.nowUs();
    f();
    return std::lround(static_cast<double>(machine.nowUs() - start) / kRefreshUs);
  }
};

TEST_F(WindowEffectsTest, TheWindowIsSizedFromItsTextAndMargins) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    double xSize, ySize;
    int left, right, top, bottom, gap;
    int widthMax, heightTotal, width, height;
  };
  const Case cases[] = {
      // 7-pixel characters at 1.2: 70 - round(2.4) = 68 wide; (10 + 68 + 10) / 8 = 11 bytes.
      {"reset style", {"abcdefghij", "abc"}, 1.2, 1.2, 10, 10, 10, 10, 5, 68, 34, 88, 54},
      {"wide and flat", {"abcde", "abcdefgh", "x"}, 2.0, 1.0, 10, 10, 4, 6, 0, 92, 30, 112, 40},
      // (2 + 10 + 0) / 8 = 1.5 rounds away from zero to two bytes.
      {"half a byte rounds up", {"ab"}, 1.0, 1.0, 2, 0, 0, 0, 0, 10, 10, 16, 10},
      {"empty lines count in height only",
       {"", "abc", ""},
       1.0,
       1.0,
       0,
       0,
       0,
       0,
       2,
       16,
       36,
       16,
       36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetWindowScript();
    WindowScript& w = windowScript;
    for (const std::string& line : c.lines) AddTextLine(line);
    w.xSize = c.xSize;
    w.ySize = c.ySize;
    w.marginLeft = static_cast<std::int16_t>(c.left);
    w.marginRight = static_cast<std::int16_t>(c.right);
    w.marginTop = static_cast<std::int16_t>(c.top);
    w.marginBottom = static_cast<std::int16_t>(c.bottom);
    w.lineGap = static_cast<std::int16_t>(c.gap);
    MeasureWindow();
    EXPECT_EQ(w.textWidthMax, c.widthMax);
    EXPECT_EQ(w.textHeightTotal, c.heightTotal);
    EXPECT_EQ(w.winWidth, c.width);
    EXPECT_EQ(w.winHeight, c.height);
  }
}

TEST_F(WindowEffectsTest, ThePictureIsBuiltOnPageOneAndPageZeroStaysAsItWas) {
  Noise(0, 3);
  const auto before = Page(0);
  AddTextLine("abcdefghij");  // 70 pixels; the window is 88 by 37
  windowScript.textColor = 14;
  windowScript.textShadowColor = 4;
  DrawWindowImage();
  EXPECT_EQ(Page(0), before);
  const WindowScript& w = windowScript;
  ASSERT_EQ(w.winWidth, 88);
  ASSERT_EQ(w.winHeight, 37);
  EXPECT_EQ(Pixel(1, 1, 1), 9);   // body outside the frame
  EXPECT_EQ(Pixel(2, 20, 1), 7);  // single frame
  EXPECT_EQ(Pixel(3, 20, 1), 9);
  EXPECT_EQ(Pixel(88 + 4, 37 + 3, 1), 1);  // shadow below and right of the body
  EXPECT_EQ(Pixel(88 + 4, 2, 1), 0);       // above the shadow: page 1 untouched
  // The centred text: its rule at the top margin, drawn twice one pixel apart, with its
  // shadow two pixels right and one down.
  const int left = 10 + (88 - 20) / 2 - 35;
  EXPECT_EQ(Pixel(left - 1, 10, 1), 9);
  EXPECT_EQ(Pixel(left, 10, 1), 14);
  EXPECT_EQ(Pixel(left + 70, 10, 1), 14);
  EXPECT_EQ(Pixel(left + 71, 10, 1), 9);
  EXPECT_EQ(Pixel(left + 2, 11, 1), 4);
  EXPECT_EQ(Pixel(left + 71, 11, 1), 4);
  EXPECT_EQ(activePage.activePageFlag, false);
}

TEST_F(WindowEffectsTest, FrameStylesDrawOneTwoOrThreeRectangles) {
  struct Case {
    int style;
    int at2, at3, at4;  // colours at x = 2, 3, 4 half way down the left edge
  };
  const Case cases[] = {{0, 9, 9, 9}, {1, 7, 9, 9}, {2, 7, 9, 7}, {3, 7, 7, 7}, {4, 9, 9, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    ResetWindowScript();
    AddTextLine("abc");
    windowScript.frameStyle = static_cast<std::uint8_t>(c.style);
    DrawWindowImage();
    const int mid = windowScript.winHeight / 2;
    EXPECT_EQ(Pixel(2, mid, 1), c.at2);
    EXPECT_EQ(Pixel(3, mid, 1), c.at3);
    EXPECT_EQ(Pixel(4, mid, 1), c.at4);
  }
}

TEST_F(WindowEffectsTest, ShowCopiesTheBodyAndTheOffsetShadowAndHidePutsTheScreenBack) {
  Solid(0, 3);
  const auto before = Page(0);
  windowScript.frameStyle = 0;
  AddTextLine("abcdefghij");
  windowScript.winX = 100;  // whole bytes: the window starts at pixel 96
  windowScript.winY = 40;
  DrawWindowImage();
  const int x = 96, y = 40, wd = windowScript.winWidth, ht = windowScript.winHeight;
  ShowWindow();
  EXPECT_TRUE(windowScript.shown);
  EXPECT_EQ(Pixel(x, y), 9);
  EXPECT_EQ(Pixel(x - 1, y), 3);
  EXPECT_EQ(Pixel(x + wd + 4, y + 5), 1);  // right strip, from shadowDy down
  EXPECT_EQ(Pixel(x + wd + 4, y + 4), 3);  // the corner above it keeps the screen
  EXPECT_EQ(Pixel(x + wd + 8, y + 20), 3);
  EXPECT_EQ(Pixel(x + 8 + 1, y + ht + 3), 1);  // bottom strip, from shadowDx on
  EXPECT_EQ(Pixel(x + 3, y + ht + 3), 3);      // the corner left of it keeps the screen
  EXPECT_EQ(Pixel(x + 20, y + ht + 6), 3);
  HideWindow();
  EXPECT_FALSE(windowScript.shown);
  EXPECT_EQ(Page(0), before);
}

TEST_F(WindowEffectsTest, ShowTwiceSavesOnceAndHideOnAHiddenWindowDoesNothing) {
  Noise(0, 7);
  const auto before = Page(0);
  PlaceWindow(200, 100, 120, 40, 8, 5);
  HideWindow();
  EXPECT_EQ(Page(0), before);
  ShowWindow();
  const auto shown = Page(0);
  ShowWindow();
  EXPECT_EQ(Page(0), shown);
  HideWindow();
  EXPECT_EQ(Page(0), before);
}

TEST_F(WindowEffectsTest, WithoutAShadowOnlyTheBodyIsCopied) {
  Solid(0, 3);
  Solid(1, 12);
  windowScript.winX = 160;
  windowScript.winY = 60;
  windowScript.winWidth = 80;
  windowScript.winHeight = 30;
  windowScript.shadowDx = 0;
  windowScript.shadowDy = 0;
  ShowWindow();
  EXPECT_EQ(Pixel(160, 60), 12);
  EXPECT_EQ(Pixel(239, 90), 12);
  EXPECT_EQ(Pixel(240, 70), 3);
  EXPECT_EQ(Pixel(200, 91), 3);
}

// The effects end with the same picture as the instant show, and their hides put back
// exactly the screen the show saved, for windows of every shape.
TEST_F(WindowEffectsTest, EffectsShowWhatShowWindowShowsAndHideWhatTheySaved) {
  struct Size {
    int width, height, dx, dy;
  };
  const Size sizes[] = {{8, 0, 8, 5},   {8, 20, 8, 5},    {16, 100, 8, 5},  {80, 16, 0, 0},
                        {88, 17, 8, 5}, {200, 60, 16, 9}, {320, 100, 8, 5}, {600, 160, 8, 5},
                        {40, 3, 0, 0},  {104, 9, 8, 0}};
  using Effect = void (*)();
  const std::pair<const char*, std::pair<Effect, Effect>> effects[] = {
      {"zigzag", {ZigzagShow, ZigzagHide}}, {"spiral", {SpiralShow, SpiralHide}}};
  for (const Size& s : sizes) {
    for (const auto& [name, effect] : effects) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(s.width) + "x" +
                   std::to_string(s.height) + " shadow " + std::to_string(s.dx) + "," +
                   std::to_string(s.dy));
      Noise(0, 11);
      const auto before = Page(0);
      PlaceWindow(24, 8, s.width, s.height, s.dx, s.dy);
      ShowWindow();
      const auto instant = Page(0);
      HideWindow();
      ASSERT_EQ(Page(0), before);
      effect.first();
      EXPECT_TRUE(windowScript.shown);
      EXPECT_EQ(Page(0), instant);
      effect.second();
      EXPECT_FALSE(windowScript.shown);
      EXPECT_EQ(Page(0), before);
    }
  }
}

// Every show followed by every hide, for bodies of 0 to 40 byte columns and 0 to 60 rows
// (a window 0 rows high still has its one row), with and without the shadow, at a column
// that is not a whole byte: what the hide leaves is the screen before.
TEST_F(WindowEffectsTest, EveryShowAndHidePairLeavesTheScreenAsItWas) {
  using Effect = void (*)();
  const std::pair<const char*, Effect> shows[] = {
      {"show", ShowWindow}, {"zigzagshow", ZigzagShow}, {"spiralshow", SpiralShow}};
  const std::pair<const char*, Effect> hides[] = {
      {"hide", HideWindow}, {"zigzaghide", ZigzagHide}, {"spiralhide", SpiralHide}};
  const std::pair<int, int> shadows[] = {{8, 5}, {0, 0}};
  Noise(1, 5, 0, 174);
  Noise(0, 9);
  const auto before = Page(0);
  const auto unchanged = [&] {
    for (int p = 0; p < 4; ++p)
      if (!std::equal(before.begin() + p * Ega::kPageBytes,
                      before.begin() + (p + 1) * Ega::kPageBytes, machine.ega().plane(p)))
        return false;
    return true;
  };
  int faults = 0;
  for (const auto& [dx, dy] : shadows)
    for (int columns = 0; columns <= 40; ++columns)
      for (int height = 0; height <= 60; ++height)
        for (const auto& [showName, show] : shows)
          for (const auto& [hideName, hide] : hides) {
            WindowScript& w = windowScript;
            w.winX = 171;
            w.winY = 24;
            w.winWidth = static_cast<std::int16_t>(columns * 8);
            w.winHeight = static_cast<std::int16_t>(height);
            w.shadowDx = static_cast<std::uint8_t>(dx);
            w.shadowDy = static_cast<std::uint8_t>(dy);
            show();
            hide();
            if (unchanged()) continue;
            ADD_FAILURE() << showName << " then " << hideName << ": " << columns
                          << " byte columns, " << height << " rows, shadow " << dx << "," << dy;
            ASSERT_LT(++faults, 10);
            Noise(0, 9);
          }
}

// The last frame a viewer saw.
class LastFrame : public FrameSink {
 public:
  explicit LastFrame(Machine& machine) : machine_(machine) { machine_.addFrameSink(this); }
  ~LastFrame() override { machine_.removeFrameSink(this); }
  void frame(const Frame& picture, std::uint64_t) override { last = picture; }
  Frame last;

 private:
  Machine& machine_;
};

// A hide ends once the screen underneath has been shown: the program may draw over it at
// once, and no frame keeps a piece of the caption.
TEST_F(WindowEffectsTest, EveryHideEndsWithTheScreenUnderneathShown) {
  using Effect = void (*)();
  const std::pair<const char*, Effect> hides[] = {
      {"hide", HideWindow}, {"zigzaghide", ZigzagHide}, {"spiralhide", SpiralHide}};
  Noise(1, 5, 0, 174);
  Noise(0, 9);
  Frame before;
  machine.composeVisible(before);
  LastFrame shown(machine);
  for (const auto& [name, hide] : hides)
    for (const int height : {1, 2, 7, 8, 9, 23, 60}) {
      SCOPED_TRACE(::testing::Message() << name << ", " << height << " rows");
      PlaceWindow(171, 24, 152, height, 8, 5);
      windowScript.shown = false;
      ShowWindow();
      hide();
      EXPECT_TRUE(shown.last.index == before.index);
    }
}

TEST_F(WindowEffectsTest, AZigzagPieceIsTenByteColumnsOfOneBand) {
  struct Case {
    int width;
    long refreshes;  // the save, then the pieces of bands 0, 8 and 16
  };
  const Case cases[] = {{80, 1 + 3 * 1}, {88, 1 + 3 * 2}, {160, 1 + 3 * 2}, {168, 1 + 3 * 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    PlaceWindow(0, 0, c.width, 16, 0, 0);
    windowScript.shown = false;
    EXPECT_EQ(Refreshes(ZigzagShow), c.refreshes);
  }
}

TEST_F(WindowEffectsTest, InstantCopiesTakeOneRefreshEach) {
  PlaceWindow(0, 0, 80, 30, 8, 5);
  EXPECT_EQ(Refreshes(ShowWindow), 4);  // save, body, two shadow strips
  EXPECT_EQ(Refreshes(HideWindow), 2);  // the copy, then the screen underneath shown
  PlaceWindow(0, 0, 80, 30, 0, 0);
  EXPECT_EQ(Refreshes(ShowWindow), 2);
}

// Records every tone the speaker starts.
class ToneLog : public AudioSink {
 public:
  void tone(std::uint64_t, double hz) override { tones.push_back(hz); }
  std::vector<double> tones;
};

TEST_F(WindowEffectsTest, EveryPieceClicksInTheRangeAndTheSpeakerEndsSilent) {
  ToneLog log;
  machine.speaker().addSink(&log);
  PlaceWindow(0, 0, 160, 40, 8, 5);
  windowScript.soundLow = 500;
  windowScript.soundHigh = 600;
  ZigzagShow();
  SpiralHide();
  machine.speaker().removeSink(&log);
  std::set<long> distinct;
  int clicks = 0;
  for (double hz : log.tones) {
    if (hz == 0) continue;
    ++clicks;
    distinct.insert(std::lround(hz));
    EXPECT_GE(hz, 499.9);
    EXPECT_LT(hz, 600.1);
  }
  EXPECT_GT(clicks, 10);
  EXPECT_GT(distinct.size(), 3u);  // random frequencies, not one tone
  EXPECT_EQ(machine.speaker().soundingHz(), 0);
}

TEST_F(WindowEffectsTest, NoClickRangeOrTheSoundSwitchedOffIsSilent) {
  struct Case {
    const char* name;
    int low, high;
    bool soundOn;
  };
  const Case cases[] = {
      {"no arguments", 0, 0, true}, {"up to 18 Hz", 10, 18, true}, {"sound off", 500, 600, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToneLog log;
    machine.speaker().addSink(&log);
    PlaceWindow(0, 0, 160, 40, 8, 5);
    windowScript.shown = false;
    windowScript.soundLow = static_cast<std::uint16_t>(c.low);
    windowScript.soundHigh = static_cast<std::uint16_t>(c.high);
    pacing.soundOn = c.soundOn;
    SpiralShow();
    ZigzagHide();
    machine.speaker().removeSink(&log);
    EXPECT_TRUE(std::all_of(log.tones.begin(), log.tones.end(), [](double hz) { return hz == 0; }));
  }
}

// Records the top-left corner of the colour-9 area of every published frame that shows it
// (the frame before a copy shows the picture as it was).
class CornerLog : public FrameSink {
 public:
  void frame(const Frame& picture, std::uint64_t) override {
    for (int y = 0; y < Frame::kHeight; ++y)
      for (int x = 0; x < Frame::kWidth; ++x)
        if (picture.index[static_cast<std::size_t>(y * Frame::kWidth + x)] == 9) {
          if (corners.empty() || corners.back() != std::pair{x, y}) corners.emplace_back(x, y);
          return;
        }
  }
  std::vector<std::pair<int, int>> corners;
};

class WindowMoveTest : public WindowEffectsTest {
 protected:
  void SetUp() override {
    WindowEffectsTest::SetUp();
    Solid(0, 0);
    Solid(1, 9);
    windowScript.winX = 96;
    windowScript.winY = 40;
    windowScript.winWidth = 40;
    windowScript.winHeight = 20;
    windowScript.shadowDx = 0;
    windowScript.shadowDy = 0;
    machine.addFrameSink(&log);
  }
  void TearDown() override {
    machine.removeFrameSink(&log);
    WindowEffectsTest::TearDown();
  }
  CornerLog log;
};

TEST_F(WindowMoveTest, AMoveInFiveStepsPassesFourPositionsOnTheWay) {
  ShowWindow();
  MoveWindow(200, 100, 5, 50);
  WaitRetrace();  // a safe point: the last picture is published
  // Steps of (200 - 96) div 5 = 20 and (100 - 40) div 5 = 12, each x in whole bytes.
  const std::vector<std::pair<int, int>> expected = {{96, 40},  {112, 52}, {136, 64},
                                                     {152, 76}, {176, 88}, {200, 100}};
  EXPECT_EQ(log.corners, expected);
  EXPECT_TRUE(windowScript.shown);
  EXPECT_EQ(windowScript.winX, 200);
  EXPECT_EQ(windowScript.winY, 100);
  EXPECT_EQ(Pixel(200, 100), 9);
  EXPECT_EQ(Pixel(96, 40), 0);
}

TEST_F(WindowMoveTest, OneStepGoesStraightThereAndZeroStepsCountAsOne) {
  for (int steps : {1, 0}) {
    SCOPED_TRACE(steps);
    windowScript.winX = 96;
    windowScript.winY = 40;
    Solid(0, 0);
    windowScript.shown = false;
    ShowWindow();
    log.corners.clear();
    MoveWindow(200, 100, steps, 0);
    WaitRetrace();  // a safe point: the last picture is published
    const std::vector<std::pair<int, int>> expected = {{96, 40}, {200, 100}};
    EXPECT_EQ(log.corners, expected);
  }
}

TEST_F(WindowMoveTest, AHiddenWindowIsShownWhileItMovesAndHiddenAfterwards) {
  const auto before = Page(0);
  MoveWindow(200, 100, 2, 0);
  WaitRetrace();  // a safe point: the last picture is published
  EXPECT_FALSE(windowScript.shown);
  EXPECT_EQ(Page(0), before);
  const std::vector<std::pair<int, int>> expected = {{144, 70}, {200, 100}};
  EXPECT_EQ(log.corners, expected);
}

}  // namespace
