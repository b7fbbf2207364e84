#pragma once
// A headless machine in 640x350 graphics with drive C: on a fresh temporary directory and
// the program reset, for the tests of the screen-saving units. Pages are filled with byte patterns
// and compared plane by plane.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dos/dos_drives.h"
#include "dos/heap.h"
#include "ega/ega.h"
#include "graph/graph.h"
#include "machine/machine.h"
#include "regions/active_page.h"
#include "regions/graph_state_stack.h"
#include "regions/swap_file.h"
#include "scenes/scenes_reset.h"
#include "support/screen_pc.h"

// The four planes of one page, 28000 bytes each.
using PageBytes = std::array<std::vector<std::uint8_t>, 4>;

class UiScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgram();
    ASSERT_TRUE(StartScreenPc("ui", hostDir));
  }
  void TearDown() override {
    ResetProgram();
    std::filesystem::remove_all(hostDir);
  }

  std::uint8_t& At(int page, int plane, int offset) {
    return machine.ega().plane(plane)[Ega::kPageOffset[page] + offset];
  }
  // Fills a page with bytes that differ by plane, offset and seed.
  void FillPage(int page, int seed) {
    for (int p = 0; p < 4; ++p) {
      for (int i = 0; i < Ega::kPageBytes; ++i) {
        At(page, p, i) = static_cast<std::uint8_t>(i * 7 + i / 80 * 3 + p * 61 + seed * 29);
      }
    }
    machine.ega().touch();
  }
  PageBytes Page(int page) {
    PageBytes bytes;
    for (int p = 0; p < 4; ++p) {
      const std::uint8_t* from = &At(page, p, 0);
      bytes[p].assign(from, from + Ega::kPageBytes);
    }
    return bytes;
  }
  // Colour of pixel (x, y) in a page copy.
  static int PixelOf(const PageBytes& page, int x, int y) {
    int color = 0;
    for (int p = 0; p < 4; ++p) color |= ((page[p][80 * y + x / 8] >> (7 - x % 8)) & 1) << p;
    return color;
  }

  std::filesystem::path HostPath(const std::string& name) const { return hostDir / name; }
  std::vector<std::uint8_t> HostFile(const std::string& name) const {
    std::ifstream in(HostPath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void WriteHostFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(HostPath(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  // Names of the host files in drive C:'s directory.
  std::vector<std::string> HostFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(hostDir)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  Machine machine;
  std::filesystem::path hostDir;
};
