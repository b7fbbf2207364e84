// The editor's screen: its frame, the swatches and markers, the tool highlight, the status
// row and the film strip with the values they show, and the two beeps.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "demo/demo_settings.h"
#include "demo/pointer.h"
#include "editor/editor_screen.h"
#include "frame/chrome/editor_beeps.h"
#include "frame/chrome/film_strip.h"
#include "frame/chrome/palette_swatches.h"
#include "frame/chrome/status_bar.h"
#include "frame/chrome/tool_pictograms.h"
#include "frame/format/frame_file.h"
#include "frame/frame_fixture.h"
#include "frame/frame_player.h"
#include "frame/model/view_transform.h"
#include "graph/graph.h"
#include "speaker/speaker.h"

namespace {

// Draws parts of the editor's screen and checks them by reading the pixels back. Some tests probe
// chosen points, others compare whole rectangles taken by Region; Expected redraws a field with
// plain graph calls, so that its pixels can be set against those of the real routine. The drawing
// routines take their input from global state (statusBar, view, pointer, demo), which a test sets
// before it draws. The beep test leaves the screen alone and logs the speaker's tones through an
// AudioSink.
class EditorScreen : public FrameTest {
 protected:
  std::vector<int> Region(int x1, int y1, int x2, int y2) {
    // Both corners are included and the pixels go row by row, so in a copy of the whole screen
    // pixel (x, y) has index y * 640 + x. The highlight test relies on that order.
    std::vector<int> colours;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) colours.push_back(Pixel(x, y));
    return colours;
  }
  // What a field shows when it is cleared to background and holds text written with the
  // built-in font at (x, y), justified left and vert.
  std::vector<int> Expected(int x1, int y1, int x2, int y2, int background, int colour, int x,
                            int y, int vert, const std::string& text) {
    // This wipes the whole screen, so a caller must have read the pixels it wants to compare
    // before it calls here.
    ClearDevice();
    SetFillStyle(SolidFill, background);
    Bar(x1, y1, x2, y2);
    SetTextStyle(DefaultFont, HorizDir, 1);
    SetTextJustify(LeftText, vert);
    SetColor(colour);
    OutTextXY(x, y, text);
    return Region(x1, y1, x2, y2);
  }
};

TEST_F(EditorScreen, FrameHasTheToolGridScrollPadAndSwatches) {
  drawEditorScreen();
  // The grid lines run one pixel outside the cell, whose own pixels are x 33..63 and y 132..160.
  for (int y : {131, 161}) EXPECT_EQ(Pixel(48, y), 1) << y;  // tool 15's cell
  for (int x : {32, 64}) EXPECT_EQ(Pixel(x, 146), 1) << x;
  EXPECT_EQ(Pixel(34, 133), 7);  // the upper block's grey
  EXPECT_EQ(Pixel(5, 240), 3);   // the lower block's cyan
  for (int colour : Region(0, 286, 64, 321))
    EXPECT_TRUE(colour == 15 || colour == 11 || colour == 8);
  EXPECT_EQ(Pixel(32 - 21, 304), 8);       // a filled arrowhead
  EXPECT_EQ(Pixel(32 - 25, 304 - 6), 11);  // the face of its button
  EXPECT_EQ(Pixel(30 * 4 + 80, 313), 4);   // colour swatch 4
  EXPECT_EQ(Pixel(85, 296), 15);           // pattern swatch 1, solid in the current colour
  EXPECT_EQ(Pixel(639, 10), 3);            // the menu row
  EXPECT_EQ(Pixel(600, 295), 8);           // the line-style marker at sample 1
  EXPECT_GT(CountPixels(260, 325, 319, 335, 10), 0);  // "Масштаб="
  EXPECT_EQ(CountPixels(65, 11, 639, 284), 0);        // the work area stays empty
}

TEST_F(EditorScreen, EveryToolCellHoldsAPictogramInsideItself) {
  for (int column = 0; column <= 1; ++column)
    for (int row = 1; row <= 9; ++row) {
      // Column 0 gives tools 1..9 and column 1 gives 11..19; 10 is not asked for.
      const auto tool = static_cast<std::uint8_t>(column * 10 + row);
      SCOPED_TRACE(static_cast<int>(tool));
      ClearDevice();
      drawToolPictogram(tool);
      const ToolCell cell = toolCellOf(tool);
      const int inside = CountPixels(cell.x0 + 1, cell.y0 + 1, cell.x0 + 31, cell.y0 + 29, 8);
      EXPECT_GT(inside, 15);
      // Without a colour the count takes whatever is not background, so equality means that
      // nothing lies outside the cell and nothing inside it has a colour other than 8.
      EXPECT_EQ(CountPixels(0, 0, 639, 349), inside);
    }
}

TEST_F(EditorScreen, ToolHighlightInvertsExactlyTheCellAndComesOffAgain) {
  // Rows are 30 pixels apart: tool 11 starts at y 12, tool 15 at 12 + 4 * 30 = 132. Tool 8 is in
  // the lower block, 2 pixels further down: 12 + 7 * 30 + 2 = 224.
  struct Case {
    std::uint8_t tool;
    int x1, y1, x2, y2;
  } cases[] = {{11, 33, 12, 63, 40}, {8, 1, 224, 31, 252}, {15, 33, 132, 63, 160}};
  pointer.pointerX = -1;  // the demo pointer, hidden and shown round the box, stays off the screen
  drawEditorScreen();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tool));
    const std::vector<int> before = Region(0, 0, 639, 349);
    toggleToolHighlight(c.tool);
    const std::vector<int> after = Region(0, 0, 639, 349);
    int changed = 0;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) {
        const int i = y * 640 + x;
        const bool inside = x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2;
        // The highlight is an XOR with 14, so grey 7 turns to 9, and a second toggle of the same
        // tool brings the 7 back.
        EXPECT_EQ(after[i], inside ? (before[i] ^ 14) : before[i]);
        changed += after[i] != before[i];
      }
    EXPECT_EQ(changed, (c.x2 - c.x1 + 1) * (c.y2 - c.y1 + 1));
    toggleToolHighlight(c.tool);
    EXPECT_EQ(Region(0, 0, 639, 349), before);
  }
}

TEST_F(EditorScreen, MarkersSitWhereTheyPoint) {
  drawEditorScreen();
  markLineStyle(3);
  EXPECT_EQ(Pixel(600, 307), 8);
  EXPECT_EQ(Pixel(599, 307), 11);
  EXPECT_EQ(Pixel(605, 295), 11);  // the marker at sample 1 is gone
  // After the values 0 and 5 the marker must still be found at y 307, where 3 put it.
  markLineStyle(0);
  markLineStyle(5);
  EXPECT_EQ(Pixel(600, 307), 8);

  markFillPattern(1, true);
  // Three nested outlines in colour 12, each one pixel inside the last. An outline has 2 * (width
  // + height) - 4 pixels, as the corners would count twice: 94 + 86 + 78 = 258.
  EXPECT_EQ(CountPixels(68, 287, 97, 305, 12),
            2 * (30 + 19) - 4 + 2 * (28 + 17) - 4 + 2 * (26 + 15) - 4);
  markFillPattern(1, false);
  EXPECT_EQ(CountPixels(60, 280, 110, 310, 12), 0);
  EXPECT_EQ(Pixel(70, 296), 11);
  EXPECT_EQ(Pixel(68, 296), 8);
}

TEST_F(EditorScreen, HiddenEditorIsLeftAloneButTheFilmStripIsDrawn) {
  // With this flag off the editor's routines below must return without drawing. The film strip
  // does not depend on it, which is why it is called after the comparison.
  statusBar.editorVisible = false;
  const std::vector<std::uint8_t> before = PageBytes();
  showPointerCoordinates();
  showScale();
  drawStatusCaptions();
  showFrameName();
  drawPatternSwatches(4);
  drawColourSwatches();
  drawLineStyleSwatches(1);
  markLineStyle(2);
  markFillPattern(3, true);
  toggleToolHighlight(11);
  EXPECT_EQ(PageBytes(), before);
  drawFilmStrip();
  EXPECT_EQ(Pixel(300, 330), 15);
  EXPECT_EQ(Pixel(544, 340), 15);
}

TEST_F(EditorScreen, MapViewStopsOnlyTheCoordinates) {
  statusBar.mapView = true;
  const std::vector<std::uint8_t> before = PageBytes();
  showPointerCoordinates();
  filmStripCoordinates();
  EXPECT_EQ(PageBytes(), before);
  showScale();
  EXPECT_GT(CountPixels(330, 325, 380, 334, 10), 0);
  filmStripScale();
  EXPECT_GT(CountPixels(265, 339, 349, 347, 15), 0);
}

struct FieldCase {
  const char* what;
  std::function<void()> setUp;
  std::function<void()> show;
  int x1, y1, x2, y2, background, colour, x, y, vert;
  std::string text;
};

TEST_F(EditorScreen, FieldsShowTheirValues) {
  // The pointer stands at its starting place, 150, 150. Status Y is 350 - 196.5 = 153.5, cut to
  // 153, while the film strip's factor 1.3 gives exactly 155. The status row fits a scale into
  // five characters (12.50); the film strip keeps three decimals (12.500).
  const FieldCase cases[] = {
      {"status x", [] {}, showPointerCoordinates, 420, 325, 470, 335, 8, 10, 420, 334, BottomText,
       "150"},
      {"status y: 350 - 1.31 * 150 truncated", [] {}, showPointerCoordinates, 500, 325, 550, 335, 8,
       10, 500, 334, BottomText, "153"},
      {"status z", [] {}, showPointerCoordinates, 580, 325, 639, 335, 8, 10, 580, 334, BottomText,
       "0"},
      {"status x in world units",
       [] {
         // The expected 35 is 150 / 2 + (-40). scaleFixed holds the same scale in 256ths, 2.0 *
         // 256 = 512, so the two are set together.
         view.scale = 2.0;
         view.scaleFixed = 512;
         view.originX = -40;
       },
       showPointerCoordinates, 420, 325, 470, 335, 8, 10, 420, 334, BottomText, "35"},
      {"film X", [] {}, filmStripCoordinates, 366, 339, 449, 347, 0, 15, 367, 347, BottomText,
       "150"},
      {"film Y: 350 - 1.3 * 150", [] {}, filmStripCoordinates, 466, 339, 540, 347, 0, 15, 467, 347,
       BottomText, "155"},
      {"scale 1", [] {}, showScale, 330, 325, 380, 334, 8, 10, 330, 334, BottomText, "1.000"},
      {"scale 12.5", [] { view.scale = 12.5; }, showScale, 330, 325, 380, 334, 8, 10, 330, 334,
       BottomText, "12.50"},
      {"scale 0.1", [] { view.scale = 0.1; }, showScale, 330, 325, 380, 334, 8, 10, 330, 334,
       BottomText, "0.100"},
      {"film scale 12.5", [] { view.scale = 12.5; }, filmStripScale, 264, 339, 349, 347, 0, 15, 265,
       347, BottomText, "12.500"},
      {"film scale 0.1", [] { view.scale = 0.1; }, filmStripScale, 264, 339, 349, 347, 0, 15, 265,
       347, BottomText, "0.100"},
      {"frame name without its directory", [] { demo.currentFrameName = "C:\\FILMS\\KADR1.MGM"; },
       showFrameName, 0, 325, 250, 334, 8, 10, 5, 325, TopText, "KADR1.MGM"},
      {"film frame name without directory and extension",
       [] { assignFrame("C:\\FILMS\\KADR1.MGM"); }, filmStripName, 0, 339, 250, 347, 0, 15, 10, 347,
       BottomText, "KADR1"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Some cases change the scale or the origin; without this reset the next case would show its
    // values with them.
    ResetViewTransform();
    c.setUp();
    ClearDevice();
    c.show();
    const std::vector<int> shown = Region(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(shown,
              Expected(c.x1, c.y1, c.x2, c.y2, c.background, c.colour, c.x, c.y, c.vert, c.text));
  }
}

TEST_F(EditorScreen, PauseWordComesAndGoes) {
  showPauseWord();
  EXPECT_GT(CountPixels(100, 339, 140, 347, 14), 0);
  clearPauseWord();
  EXPECT_EQ(CountPixels(100, 339, 140, 347), 0);
}

// Keeps the time and pitch of what the speaker reports, in order of arrival. A pitch of 0 means
// that the sound stops.
class ToneLog : public AudioSink {
 public:
  void tone(std::uint64_t timeUs, double hz) override { tones.push_back({timeUs, hz}); }
  struct Tone {
    std::uint64_t timeUs;
    double hz;
  };
  std::vector<Tone> tones;
};

TEST_F(EditorScreen, BeepsSoundTheirTones) {
  // The closing 0 Hz entry marks the end, so its time is the length of the beep: 200 ms for pick,
  // 50 ms for release.
  struct Case {
    const char* what;
    void (*beep)();
    std::vector<double> hz;
    std::vector<std::uint64_t> atMs;
  } cases[] = {
      {"pick", pickBeep, {1000, 880, 0}, {0, 100, 200}},
      {"release", releaseBeep, {500, 0}, {0, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ToneLog log;
    machine.speaker().addSink(&log);
    c.beep();
    // The log lives on the stack of this pass, so the speaker must let go of it before the pass
    // ends.
    machine.speaker().removeSink(&log);
    ASSERT_EQ(log.tones.size(), c.hz.size());
    for (std::size_t i = 0; i < c.hz.size(); ++i) {
      // The tolerance is 1 percent, 10 Hz at 1000. For the closing 0 it is 0 too, so silence must
      // be exact.
      EXPECT_NEAR(log.tones[i].hz, c.hz[i], c.hz[i] * 0.01);
      EXPECT_EQ((log.tones[i].timeUs - log.tones[0].timeUs) / 1000, c.atMs[i]);
    }
  }
}

}  // namespace
