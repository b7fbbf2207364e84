/*
 * Takes at most one waiting key per poll, lets the hook rewrite it, then decides whether to end
 * the program.
 */
#include "demo/control_keys.h"

#include "bios/bios.h"
#include "graph/graph.h"
#include "machine/machine.h"

ControlKeysState controlKeys;

namespace {
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEsc = 27;
}  // namespace

void ResetControlKeys() {
  controlKeys = ControlKeysState{};
}

void PollControlKeys() {
  Bios& bios = pc().bios();
  if (!bios.keyWaiting()) return;
  std::uint8_t key = static_cast<std::uint8_t>(bios.readKeyWord() & 0xFF);
  if (key == kEnter && controlKeys.parametersDialog) controlKeys.parametersDialog(key);
  // Tested after the hook, so an Enter it changed to 27 ends here too.
  if (key == kEsc) {
    CloseGraph();
    pc().halt(0);
  }
}
