#pragma once
// The key poll that runs at every pacing wait. It looks at the keyboard buffer once, so it
// sees only keys a widget placed there and nobody read: Enter opens the Parameters dialog
// (through the hook the entry installs, since the dialog is built above this layer); Esc,
// or a dialog closed with Esc or "Cancel", ends the demonstration.

#include <cstdint>

struct ControlKeysState {
  // Runs the Parameters dialog and leaves in key the key that closed it (13 or 27).
  void (*parametersDialog)(std::uint8_t& key) = nullptr;
};

extern ControlKeysState controlKeys;

void ResetControlKeys();

void PollControlKeys();
