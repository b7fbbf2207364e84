#pragma once
// A headless machine in 640x350 graphics with drive C: on a fresh temporary directory and
// the program reset. Stroked text goes to a stand-in renderer of fixed metrics
// (every character 6 units wide, lines 10 units high, both scaled by the user character
// size), which draws a text line as a one-pixel rule along its top edge.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demo/demo_settings.h"
#include "demo/pacing.h"
#include "dos/dos_drives.h"
#include "dos/heap.h"
#include "ega/ega.h"
#include "graph/graph.h"
#include "machine/machine.h"
#include "regions/active_page.h"
#include "regions/graph_state_stack.h"
#include "scenes/scenes_reset.h"
#include "support/screen_pc.h"
#include "winscript/window_items.h"
#include "winscript/window_script.h"

namespace winscript_test {

inline int FakeWidth(const StrokedTextStyle& s, std::string_view text) {
  return static_cast<int>(std::lround(6.0 * s.multX / s.divX)) * static_cast<int>(text.size());
}
inline int FakeHeight(const StrokedTextStyle& s, std::string_view) {
  return static_cast<int>(std::lround(10.0 * s.multY / s.divY));
}
inline void FakeDraw(const StrokedTextStyle& s, int x, int y, std::string_view text) {
  const int w = FakeWidth(s, text);
  if (w == 0) return;
  const int left = s.horiz == CenterText ? x - w / 2 : s.horiz == RightText ? x - w : x;
  Line(left, y, left + w - 1, y);
}

}  // namespace winscript_test

class WinScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgram();
    ASSERT_TRUE(StartScreenPc("win", hostDir));
    SetStrokedTextRenderer(
        {winscript_test::FakeDraw, winscript_test::FakeWidth, winscript_test::FakeHeight});
  }
  void TearDown() override {
    ResetProgram();
    std::filesystem::remove_all(hostDir);
  }

  // Writes the items (CP866 text) as a window-script file in drive C:.
  void WriteScript(const std::string& name, const std::vector<std::string>& items) {
    const std::vector<std::uint8_t> bytes = WriteWindowItems(items);
    std::ofstream out(hostDir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  void OpenScript(const std::vector<std::string>& items) {
    WriteScript("test.win", items);
    WindowScriptOpen("test.win");
  }

  // --- page memory ---
  int Pixel(int x, int y, int page = 0) {
    const int offset = Ega::kPageOffset[page] + y * Ega::kBytesPerRow + x / 8;
    int color = 0;
    for (int p = 0; p < 4; ++p) color |= ((machine.ega().plane(p)[offset] >> (7 - x % 8)) & 1) << p;
    return color;
  }
  // Fills page rows first..last with bytes that differ by plane, position and seed.
  void Noise(int page, int seed, int first = 0, int last = 349) {
    for (int p = 0; p < 4; ++p)
      for (int i = first * 80; i < (last + 1) * 80; ++i)
        machine.ega().plane(p)[Ega::kPageOffset[page] + i] =
            static_cast<std::uint8_t>(i * 13 + i / 80 * 7 + p * 71 + seed * 37);
    machine.ega().touch();
  }
  void Solid(int page, int color) {
    for (int p = 0; p < 4; ++p)
      for (int i = 0; i < Ega::kPageBytes; ++i)
        machine.ega().plane(p)[Ega::kPageOffset[page] + i] = (color >> p) & 1 ? 0xFF : 0x00;
    machine.ega().touch();
  }
  // The bytes of page 0 (or 1), all four planes.
  std::vector<std::uint8_t> Page(int page = 0) {
    std::vector<std::uint8_t> bytes;
    for (int p = 0; p < 4; ++p) {
      const std::uint8_t* start = machine.ega().plane(p) + Ega::kPageOffset[page];
      bytes.insert(bytes.end(), start, start + Ega::kPageBytes);
    }
    return bytes;
  }

  Machine machine;
  std::filesystem::path hostDir;
};
