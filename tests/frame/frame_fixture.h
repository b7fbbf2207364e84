#pragma once
// A headless machine in 640x350 graphics with drive C: on a fresh temporary directory and
// the program reset, with the start-up steps the frame model needs run. Frames are written with the
// record writers into FRAME.MGM; pixels are read straight from the planes of a page.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "machine/machine.h"

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates name with the view and projection now in force as its header, runs records
  // (the record writers) and leaves the file closed.
  void WriteFrame(const std::function<void()>& records, const std::string& name = "FRAME.MGM");
  // Opens name, plays it with the arguments and closes it.
  void PlayFile(std::int16_t undoCount = 0, bool animate = false, bool paced = false,
                bool keep = false, const std::string& name = "FRAME.MGM");

  std::vector<std::uint8_t> HostFile(const std::string& name) const;
  void WriteHostFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
  std::filesystem::path HostPath(const std::string& name) const { return hostDir / name; }

  // Colour of screen pixel (x, y) of a page.
  int Pixel(int x, int y, int page = 0);
  // Pixels of colour (any colour but 0 when colour is -1) inside the rectangle.
  int CountPixels(int x1, int y1, int x2, int y2, int colour = -1, int page = 0);
  // The four planes of a whole page.
  std::vector<std::uint8_t> PageBytes(int page = 0);

  Machine machine;
  std::filesystem::path hostDir;
};
