// Frame objects: their icons at the scale they were placed at and at twice it, the copies
// a film keeps, and the speaker object, which runs the speaker program directly.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "frame/chrome/object_icons.h"
#include "frame/format/frame_records.h"
#include "frame/format/real48.h"
#include "frame/frame_fixture.h"
#include "frame/frame_player.h"
#include "frame/model/editor_records.h"
#include "frame/model/frame_objects.h"
#include "frame/model/view_transform.h"
#include "graph/graph.h"

namespace {

struct Box {
  // Starts inside out so that the first lit pixel sets all four sides. If nothing is lit, width
  // and height come out far below zero and no expected size matches.
  int left = 9999, top = 9999, right = -1, bottom = -1;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

class FrameObjectsTest : public FrameTest {
 protected:
  // Scans the whole of page 0 for one exact colour, so whatever else is on the screen in that
  // colour widens the box; IconBox therefore clears the screen first.
  Box LitBox(int colour) {
    Box box;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x)
        if (Pixel(x, y) == colour) {
          box.left = std::min(box.left, x);
          box.right = std::max(box.right, x);
          box.top = std::min(box.top, y);
          box.bottom = std::max(box.bottom, y);
        }
    return box;
  }
  // Draws an icon of a head at world (200, 100) placed at scale 1, with the view at scale u.
  template <typename Object>
  Box IconBox(Object obj, void (*draw)(const Object&), double u, int colour) {
    ClearDevice();
    obj.head = ObjectHead{1.0, 200, 100, 0};
    // The head was placed at scale 1, so u is also the factor by which the icon grows. The scale
    // goes back to 1 before the next icon.
    view.scale = u;
    draw(obj);
    view.scale = 1.0;
    return LitBox(colour);
  }
};

struct IconCase {
  const char* what;
  std::function<Box(double)> draw;
  int width1, height1, width2, height2;
  int left1;  // the left edge at unit 1, from the icon's corner
};

TEST_F(FrameObjectsTest, IconsKeepTheirGridAtTwoScales) {
  // A doubled icon is 2 * n - 1 pixels wide, not 2 * n, because the grid steps double and the
  // closing pixel does not: 9 gives 17 and 24 gives 47. The music icon reaches 5 pixels left of
  // its corner, hence a left edge of 195.
  const IconCase cases[] = {
      // The active window is drawn in the viewport in force, here the whole screen.
      {"active window",
       [this](double u) { return IconBox(ActiveWindow{}, drawActiveWindowIcon, u, 12); }, 9, 15, 17,
       29, 0},
      {"function window",
       [this](double u) { return IconBox(FunctionWindow{}, drawFunctionWindowIcon, u, 12); }, 11,
       13, 21, 25, 0},
      {"music", [this](double u) { return IconBox(MusicObject{}, drawMusicIcon, u, 14); }, 18, 27,
       35, 53, -5},
      {"speaker", [this](double u) { return IconBox(SpeakerObject{}, drawSpeakerIcon, u, 14); }, 24,
       22, 47, 43, 0},
  };
  for (const IconCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Box one = c.draw(1.0);
    EXPECT_EQ(one.width(), c.width1);
    EXPECT_EQ(one.height(), c.height1);
    EXPECT_EQ(one.left, 200 + c.left1);
    EXPECT_EQ(one.top, 100);
    const Box two = c.draw(2.0);
    EXPECT_EQ(two.width(), c.width2);
    EXPECT_EQ(two.height(), c.height2);
  }
}

TEST_F(FrameObjectsTest, XorIconsDrawnTwiceVanish) {
  ActiveWindow active;
  active.head = {1.0, 300, 100, 0};
  FunctionWindow function;
  function.head = {0.5, 350, 120, 0};
  SetFillStyle(SolidFill, 3);
  // A filled bar lies under part of the icons, so the test also shows that drawing twice restores
  // a background that is not black.
  Bar(290, 90, 420, 200);
  const std::vector<std::uint8_t> before = PageBytes();
  drawActiveWindowIcon(active);
  drawFunctionWindowIcon(function);
  // Without this check, icons that draw nothing would pass the comparison that follows.
  EXPECT_NE(PageBytes(), before);
  drawFunctionWindowIcon(function);
  drawActiveWindowIcon(active);
  EXPECT_EQ(PageBytes(), before);
}

TEST_F(FrameObjectsTest, TransitionWindowGetsEightCornerMarks) {
  TransitionWindow big{200, 100, 300, 200, {}};
  drawTransitionWindow(big);
  // Two marks meet at each corner and share its pixel: two of 6 pixels light 6 + 6 - 1 = 11, and
  // four corners make 44.
  EXPECT_EQ(CountPixels(0, 0, 639, 349, 11), 4 * 11);
  EXPECT_EQ(Pixel(205, 105), 0);
  EXPECT_EQ(Pixel(200, 100), 11);
  ClearDevice();
  TransitionWindow tiny{200, 100, 202, 102, {}};
  drawTransitionWindow(tiny);  // the marks overlap and still all get drawn
  EXPECT_GT(CountPixels(195, 95, 210, 110, 11), 8);
  EXPECT_FALSE(workArea.workAreaActive);
}

// Puts a shell script in place of the speaker program. It appends each argument it receives on a
// line of its own to zvk.out, so a test can tell whether it ran, how often and with which name.
class SpeakerProgram : public FrameObjectsTest {
 protected:
  void SetUp() override {
    FrameObjectsTest::SetUp();
    const std::filesystem::path program = HostPath("zvk");
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> zvk.out\n";
    // The script must be executable, or the speaker object could not start it.
    chmod(program.c_str(), 0755);
    std::filesystem::create_directory(HostPath("FILMS"));
  }
  // Reads the log and deletes it, so each case sees its own runs only. A missing log reads as an
  // empty string, which means that the program was not started.
  std::string Runs() {
    std::ifstream in(HostPath("zvk.out"));
    std::string all((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(HostPath("zvk.out"));
    return all;
  }
};

TEST_F(SpeakerProgram, RunsOnlyForASpeakerOverTheCornerInAFilm) {
  struct Case {
    const char* what;
    const char* frame;
    ObjectHead head;
    const char* file;
    bool keep;
    // What the script must have logged. A run takes all of these: a film (keep set), a hot area
    // that is not empty and still covers the corner after scaling, and a name without blanks. The
    // head at (65, 11) sits on the corner of the work area. With scale 4 in the head and 1 in the
    // view, a hot area of 20 shrinks to 5 and is not enough.
    std::string runs;
  } cases[] = {
      {"over the corner", "KADR.MGM", {1.0, 65, 11, 20}, "SONG.MS", true, "SONG.MS\n"},
      {"with the frame's directory",
       "C:\\FILMS\\KADR.MGM",
       {1.0, 65, 11, 20},
       "SONG.MS",
       true,
       "C:\\FILMS\\SONG.MS\n"},
      {"with a drive of its own",
       "C:\\FILMS\\KADR.MGM",
       {1.0, 65, 11, 20},
       "A:SONG",
       true,
       "A:SONG\n"},
      {"an empty hot area", "KADR.MGM", {1.0, 65, 11, 0}, "SONG.MS", true, ""},
      {"placed elsewhere", "KADR.MGM", {1.0, 300, 200, 20}, "SONG.MS", true, ""},
      {"a hot area shrunk by the scale", "KADR.MGM", {4.0, 65, 11, 20}, "SONG.MS", true, ""},
      {"in the editor", "KADR.MGM", {1.0, 65, 11, 20}, "SONG.MS", false, ""},
      {"a name with blanks", "KADR.MGM", {1.0, 65, 11, 20}, "A B;rm x", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFrame([&] { writeRecSpeaker(c.head, c.file); }, c.frame);
    PlayFile(0, false, false, c.keep, c.frame);
    EXPECT_EQ(Runs(), c.runs);
    // The record counts as drawn whether or not the program was started.
    EXPECT_EQ(player.lastTotal, 1);
  }
}

TEST_F(FrameObjectsTest, FilmKeepsACopyOfEveryObject) {
  const ObjectHead head{2.0, 300, 100, 10};
  const std::string names[] = {"X"};
  WriteFrame([&] {
    writeRecTransitionWindow(100, 100, 200, 150, "KADR2.MGM");
    writeRecActiveWindow(head, {1, 2, 3, 4}, "PROG");
    writeRecFunctionWindow(head);
    // The name block belongs to the function window in front of it and does not count by itself,
    // so five records are expected.
    writeNameBlock(names, 2);
    writeRecMusic(head, "CHISH.MS");
    writeRecSpeaker(head, "NOSUCH");
  });
  PlayFile(0, false, false, true);
  EXPECT_EQ(player.lastTotal, 5);
  const RecordList* lists[] = {&editorRecords.transitionWindows, &editorRecords.activeWindows,
                               &editorRecords.functionWindows, &editorRecords.musicObjects,
                               &editorRecords.speakerObjects};
  for (const RecordList* list : lists) EXPECT_EQ(list->count, 1);

  // The copy starts with the 14-byte head: scale in bytes 0 to 5, then x, y, the hot area and a
  // last word. The name's length is in byte 14 and still says 8, while the 21 bytes have room for
  // six of its characters.
  std::uint8_t music[21] = {};
  GetCurrent(editorRecords.musicObjects, music);
  const Real48Bytes two = doubleToReal48(2.0);
  EXPECT_EQ(std::memcmp(music, two.data(), 6), 0);
  EXPECT_EQ(music[6] | music[7] << 8, 300);
  EXPECT_EQ(music[10] | music[11] << 8, 10);
  EXPECT_EQ(music[14], 8);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(music + 15), 6), "CHISH.");

  std::uint8_t function[18] = {};
  GetCurrent(editorRecords.functionWindows, function);
  // Behind the 14-byte head the copy holds a 32-bit file position, low byte first.
  const std::int32_t position =
      function[14] | function[15] << 8 | function[16] << 16 | function[17] << 24;
  // The place right behind the function window's head, where its name block starts: 30 + 91 + 105
  // + 16 = 242.
  EXPECT_EQ(position, 30 + (2 + 8 + 81) + (2 + 14 + 8 + 81) + 2 + 14);

  // A play without keep empties the lists again, so they hold no copies from an earlier film.
  PlayFile();
  for (const RecordList* list : lists) EXPECT_EQ(list->count, 0);
}

}  // namespace
