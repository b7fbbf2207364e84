#pragma once
// The screen PC of the music and slide tests: graphics mode, drive C: on a fresh temporary
// directory (C:\ is its root), the program reset and the pointer's shapes built. Pixels are read
// from page 0; pictures of the screen are written as PNG files into QUINTOR_SHOT_DIR when that
// variable names a directory.

#include <cstdlib>
#include <string>
#include <vector>

#include "demo/demo_settings.h"
#include "demo/pacing.h"
#include "demo/pointer.h"
#include "host/recorders/png_writer.h"
#include "media/sub_menu.h"
#include "regions/ui_screen_fixture.h"

class MediaScreenTest : public UiScreenTest {
 protected:
  void SetUp() override {
    UiScreenTest::SetUp();
    BuildPointerShapes();
  }

  int Pixel(int x, int y) { return PixelOf(Page(0), x, y); }
  // The colours of a rectangle of page 0, row by row.
  std::vector<int> Region(int x1, int y1, int x2, int y2) {
    const PageBytes page = Page(0);
    std::vector<int> colours;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) colours.push_back(PixelOf(page, x, y));
    return colours;
  }
  int CountPixels(int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int c : Region(x1, y1, x2, y2)) n += c == colour;
    return n;
  }
  void Shot(const std::string& name) {
    const char* dir = std::getenv("QUINTOR_SHOT_DIR");
    if (dir == nullptr) return;
    Frame picture;
    machine.composeVisible(picture);
    std::string error;
    EXPECT_TRUE(WritePng(picture, std::string(dir) + "/" + name + ".png", &error)) << error;
  }
};
