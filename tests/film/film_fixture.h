#pragma once
// The film composer's tests start from the frame model's machine (drive C: on a fresh
// temporary directory, graphics open, the program reset) with the composer's start-up step
// run. Text screens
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
#include "host/recorders/png_writer.h"
#include "machine/machine.h"
#include "script/script.h"
#include "script/widget_context.h"
#include "support/screen_when.h"
#include "support/text_screen_probe.h"
#include "textkit/text_output.h"
#include "ui/boxes.h"

// While the feed waits to deliver its key number index (1-based), a few ticks after the key
// before it.
inline std::function<bool()> WaitingForFeedKey(int index) {
  return [index] {
    return keyFeed.feedIndex == index && keyFeedPending() &&
           pc().tickCountNow() - keyFeed.feedStamp >= 5;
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
    initFilmComposer();
  }
  void TextMode() { machine.bios().setVideoMode(3); }
  void MakeFile(const std::string& name) { WriteHostFile(name, {}); }
  void MakeDir(const std::string& name) { std::filesystem::create_directory(hostDir / name); }

  std::string out;
};
