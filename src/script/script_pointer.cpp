/*
 * Animates a pointer sprite along a straight line by drawing it, waiting and erasing it again at
 * each step. ShowScriptPointer records the last place in script, and the widget code later hides
 * or redraws the sprite there.
 */
#include "script/script_pointer.h"

#include <algorithm>
#include <cmath>

#include "demo/pacing.h"
#include "demo/pointer.h"
#include "script/script.h"
#include "textkit/crt.h"

namespace {
constexpr int kMaxGlideSteps = 50;
constexpr int kPixelsPerStep = 4;
constexpr std::uint16_t kStepDelayMs = 20;
}  // namespace

void ShowScriptPointer(std::int16_t x, std::int16_t y) {
  DrawSprite(x, y);
  script.scriptPointerX = x;
  script.scriptPointerY = y;
}

void HideScriptPointer(std::int16_t x, std::int16_t y) {
  EraseSprite(x, y);
}

void GlideScriptPointer(std::int16_t fromX, std::int16_t fromY, std::int16_t toX,
                        std::int16_t toY) {
  HideScriptPointer(fromX, fromY);
  const std::int64_t dx = toX - fromX;
  const std::int64_t dy = toY - fromY;
  const double distance = std::sqrt(static_cast<double>(dx * dx + dy * dy));
  // One step per 4 pixels: a distance of 100 gives 25 steps, and from 200 on the cap of 50 makes
  // each step longer. The minimum of 1 keeps the divisions below valid when both points coincide.
  const int steps = static_cast<int>(std::clamp<std::int64_t>(
      static_cast<std::int64_t>(distance) / kPixelsPerStep, 1, kMaxGlideSteps));
  const double sx = static_cast<double>(dx) / steps;
  const double sy = static_cast<double>(dy) / steps;
  for (int i = 1; i <= steps; ++i) {
    // The first step redraws the start point and the last stops one step short, so the target
    // itself is drawn from exact coordinates after the loop.
    const auto x = static_cast<std::int16_t>(std::trunc(fromX + (i - 1) * sx));
    const auto y = static_cast<std::int16_t>(std::trunc(fromY + (i - 1) * sy));
    ShowScriptPointer(x, y);
    // The text kit's plain delay: the same on every run, whatever waitFactor says.
    Delay(kStepDelayMs);
    HideScriptPointer(x, y);
  }
  ShowScriptPointer(toX, toY);
}

void ScriptPause(std::int16_t ms) {
  // A pause of 40000 ms arrives as -25536 in 16 signed bits, and the cast turns it back into
  // 40000.
  TimedWait(static_cast<std::uint16_t>(ms));
}
