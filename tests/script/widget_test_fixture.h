#pragma once
// A headless machine in EGA 640x350 graphics with the program reset and the pointer sprites
// built, for the tests of the script, the widget contract, the
// dialogs and the Parameters dialog. Standard output is captured; halts are caught.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bios/bios.h"
#include "demo/control_keys.h"
#include "demo/demo_settings.h"
#include "demo/pacing.h"
#include "demo/pointer.h"
#include "dos/heap.h"
#include "ega/ega.h"
#include "graph/graph.h"
#include "machine/machine.h"
#include "regions/active_page.h"
#include "regions/graph_state_stack.h"
#include "scenes/scenes_reset.h"
#include "script/script.h"
#include "script/widget_context.h"

// The four planes of display page 0.
using PlaneBytes = std::array<std::vector<std::uint8_t>, 4>;

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine.captureStdout(&out);
    ResetProgram();
    std::int16_t driver = EGA, mode = EGAHi;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
    BuildPointerShapes();
  }
  void TearDown() override { ResetProgram(); }

  // The exit code when f ends the program, -1 when it returns.
  template <typename F>
  int HaltCode(F&& f) {
    try {
      std::forward<F>(f)();
    } catch (const MachineHalt& halt) {
      return halt.code;
    }
    return -1;
  }

  // Fills page 0 with bytes that differ by plane and place, so a restore is checked
  // pixel for pixel.
  void PatternScreen() {
    for (int p = 0; p < 4; ++p)
      for (int i = 0; i < Ega::kPageBytes; ++i)
        machine.ega().plane(p)[i] = static_cast<std::uint8_t>(i * 7 + i / 80 * 3 + p * 61);
    machine.ega().touch();
  }
  void PaintScreen(int color) {
    SetFillStyle(SolidFill, color);
    Bar(0, 0, 639, 349);
  }
  PlaneBytes Page0() {
    PlaneBytes bytes;
    for (int p = 0; p < 4; ++p)
      bytes[p].assign(machine.ega().plane(p), machine.ega().plane(p) + Ega::kPageBytes);
    return bytes;
  }
  void Type(std::uint8_t scan, std::uint8_t ch) {
    machine.queueHostEvent({HostEvent::Kind::Key, {scan, ch}});
  }

  Machine machine;
  std::string out;
};

// Takes the visible picture once, at the first moment the clock reaches atUs.
class FrameAt : public ClockListener {
 public:
  FrameAt(Machine& machine, std::uint64_t atUs) : machine_(machine), atUs_(atUs) {
    machine_.addClockListener(this);
  }
  ~FrameAt() override { machine_.removeClockListener(this); }
  FrameAt(const FrameAt&) = delete;
  FrameAt& operator=(const FrameAt&) = delete;

  std::uint64_t nextDeadlineUs() const override { return taken ? UINT64_MAX : atUs_; }
  void timeReached(std::uint64_t nowUs) override {
    if (taken || nowUs < atUs_) return;
    machine_.composeVisible(frame);
    taken = true;
  }
  int At(int x, int y) const {
    return frame.index[static_cast<std::size_t>(y * Frame::kWidth + x)];
  }

  Frame frame;
  bool taken = false;

 private:
  Machine& machine_;
  std::uint64_t atUs_;
};
