/*
 * A one-key latch: taking the key clears only the full flag.
 */
#include "bios/keyboard.h"

void Keyboard::latch(KeyStroke key) {
  key_ = key;
  full_ = true;
}

std::optional<KeyStroke> Keyboard::take() {
  if (!full_) return std::nullopt;
  full_ = false;
  return key_;
}
