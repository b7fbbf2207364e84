/*
 * Answers the widgets' mouse calls with fixed results and no device behind them; only FlushInput
 * reaches the machine, through its BIOS.
 */
#include "mouse/mouse.h"

#include "bios/bios.h"
#include "machine/machine.h"

bool mouseAvailable = false;
void (*mouseBeforeAttachHook)() = nullptr;

void ResetMouse() {
  mouseAvailable = false;
  mouseBeforeAttachHook = nullptr;
}

void ReadMouse(std::uint16_t& buttons, std::int16_t& x, std::int16_t& y) {
  buttons = 0;
  x = 0;
  y = 0;
}
void SetMousePosition(std::int16_t, std::int16_t) {}
void ShowMouseSprite() {}
bool HideMouseSprite() {
  return false;
}
void AttachMouseHandler() {
  if (!mouseAvailable) return;
  // The hook is null after ResetMouse, so it is tested before the call.
  if (mouseBeforeAttachHook != nullptr) mouseBeforeAttachHook();
}
void DetachMouseHandler() {}
void FlushInput() {
  pc().bios().flushKeys();
}
void SetMousePage(int) {}
void MouseCursorOn() {}
void MouseCursorOff() {}
