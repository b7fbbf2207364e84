#pragma once
// The film composer's tests start from the frame model's machine (drive C: on a fresh
// temporary directory, graphics open, the frame model reset) with the text kit, the key
// feed, the pacing, the script and the composer's start-up step reset as well. Text screens
// are read cell by cell; pictures are taken while a run waits for its next feed key and
// written as PNG files when QUINTOR_SHOT_DIR names a directory.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bios/bios.h"
#include "demo/control_keys.h"
#include "demo/pacing.h"
#include "ega/ega.h"
#include "film/film_menu.h"
#include "film/film_startup.h"
#include "film/key_feed.h"
#include "film/keyboard_layout.h"
#include "frame/frame_fixture.h"
#include "host/headless/png_writer.h"
#include "machine/machine.h"
#include "script/script.h"
#include "script/widget_context.h"
#include "support/text_screen_probe.h"
#include "textkit/text_output.h"
#include "ui/boxes.h"

// The text screen's cells (character, attribute, ...) row after row.
using TextCells = std::vector<std::uint8_t>;

inline TextCells CurrentCells() {
  const auto& memory = pc().ega().text().memory;
  return {memory.begin(), memory.begin() + 80 * 25 * 2};
}

// The text screen and the picture at the first moment the condition holds, checked as the
// machine's clock moves on.
class ScreenWhen : public ClockListener {
 public:
  ScreenWhen(Machine& machine, std::function<bool()> condition)
      : machine_(machine), condition_(std::move(condition)) {
    machine_.addClockListener(this);
  }
  ~ScreenWhen() override { machine_.removeClockListener(this); }
  ScreenWhen(const ScreenWhen&) = delete;
  ScreenWhen& operator=(const ScreenWhen&) = delete;

  void timeReached(std::uint64_t) override {
    if (taken || !condition_()) return;
    cells = CurrentCells();
    cursorColumn = pc().ega().text().cursorColumn + 1;
    cursorRow = pc().ega().text().cursorRow + 1;
    cursorHidden = pc().ega().text().cursorHidden;
    machine_.composeVisible(picture);
    taken = true;
  }
  std::uint8_t Char(int column, int row) const { return cells[((row - 1) * 80 + column - 1) * 2]; }
  std::uint8_t Attr(int column, int row) const {
    return cells[((row - 1) * 80 + column - 1) * 2 + 1];
  }
  std::string Text(int row, int first, int last) const {
    std::string s;
    for (int c = first; c <= last; ++c) s += static_cast<char>(Char(c, row));
    return s;
  }

  bool taken = false;
  TextCells cells;
  int cursorColumn = 0;
  int cursorRow = 0;
  bool cursorHidden = false;
  Frame picture;

 private:
  Machine& machine_;
  std::function<bool()> condition_;
};

// While the feed waits for key number index (1-based), a few ticks after the key before it.
inline std::function<bool()> WaitingForFeedKey(int index) {
  return [index] {
    return keyFeed.feedIndex == index && pc().tickCountNow() - keyFeed.feedStamp >= 5;
  };
}

inline void WriteShot(const Frame& picture, const std::string& name) {
  const char* dir = std::getenv("QUINTOR_SHOT_DIR");
  if (dir == nullptr) return;
  std::string error;
  EXPECT_TRUE(WritePng(picture, std::string(dir) + "/" + name + ".png", &error)) << error;
}

class FilmTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    if (HasFatalFailure()) return;
    machine.captureStdout(&out);
    ResetTextKit();
    ResetKeyFeed();
    ResetPacing();
    ResetControlKeys();
    ResetScript();
    ResetWidgetContext();
    ResetKeyboardLayout();
    textInputHooks = TextInputHooks{};
    initFilmComposer();
  }
  void TearDown() override {
    disposeFilmMenu();
    textInputHooks = TextInputHooks{};
    FrameTest::TearDown();
  }
  void TextMode() { machine.bios().setVideoMode(3); }
  void MakeFile(const std::string& name) { WriteHostFile(name, {}); }
  void MakeDir(const std::string& name) { std::filesystem::create_directory(hostDir / name); }

  std::string out;
};
