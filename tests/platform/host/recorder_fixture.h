/*
 * Builds one-colour frames, paints rectangles into them, turns seconds into microseconds, and
 * gives each test a directory that is made on first use and removed in TearDown.
 */
#pragma once
// Frames for the recorder tests, and a fresh temporary directory per test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "ega/frame.h"

inline constexpr std::array<std::uint8_t, 16> kEgaDefaultColors = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

inline Frame SolidFrame(std::uint8_t index) {
  Frame frame;
  frame.index.fill(index);
  // The frame carries its own palette, so the recorders need no EGA state.
  for (int i = 0; i < 16; ++i) frame.rgb[i] = egaColorToRgb(kEgaDefaultColors[i]);
  return frame;
}

inline void FillRect(Frame& frame, int left, int top, int width, int height, std::uint8_t index) {
  // There is no clipping: the rectangle must lie inside the frame.
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) frame.index[y * Frame::kWidth + x] = index;
}

constexpr std::uint64_t Seconds(double s) {
  // Microseconds, with any fraction cut off: 2.5 gives 2,500,000.
  return static_cast<std::uint64_t>(s * 1e6);
}

class RecorderTest : public ::testing::Test {
 protected:
  std::string tempPath(const std::string& name) {
    if (dir_.empty()) {
      // The process id and the test's name keep parallel runs apart.
      dir_ = std::filesystem::temp_directory_path() /
             ("quintor-recorders-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
      std::filesystem::create_directories(dir_);
    }
    return (dir_ / name).string();
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};
