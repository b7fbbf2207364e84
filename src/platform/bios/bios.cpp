/*
 * Serves timer, keyboard and video requests through the bus and the EGA. Timer and keyboard looks
 * that find nothing new report an idle poll, which lets the clock move on; those that find
 * something report progress. Key words enter the ring at the tail and are read from the head.
 */
#include "bios/bios.h"

#include "bios/keyboard.h"
#include "bus/bus.h"
#include "ega/ega.h"

// --- timer ---

std::uint32_t Bios::tickCount() {
  std::uint32_t ticks = bus_.tickCountNow();
  if (ticks == lastTickRead_) {
    bus_.idlePoll(bus_.nextTickUs());
    // The idle poll may have moved the clock, so the count is read again.
    ticks = bus_.tickCountNow();
  }
  if (ticks != lastTickRead_) bus_.noteProgress();
  lastTickRead_ = ticks;
  return ticks;
}

void Bios::timeOfDay(int& hour, int& minute, int& second, int& hundredths) {
  const double seconds = tickCount() / Bus::kTickRateHz;
  const auto whole = static_cast<std::uint32_t>(seconds);
  // 100 ticks are about 5.49 seconds, giving second 5 and hundredths 49.
  hour = static_cast<int>(whole / 3600 % 24);
  minute = static_cast<int>(whole / 60 % 60);
  second = static_cast<int>(whole % 60);
  hundredths = static_cast<int>((seconds - whole) * 100);
}

// --- keyboard buffer ---

bool Bios::keyWaiting() {
  bus_.safePoint();
  if (keysWaiting() == 0) bus_.idlePoll(bus_.nextTickUs());
  if (keysWaiting() == 0) return false;
  bus_.noteProgress();
  return true;
}

std::uint16_t Bios::readKeyWord() {
  // Each pass reaches a safe point and may idle, so a keyboard interrupt can arrive and end the
  // wait.
  while (!keyWaiting()) {
  }
  std::uint16_t word = buffer_[head_];
  head_ = (head_ + 1) % kKeyBufferSize;
  return word;
}

std::uint16_t Bios::peekKeyWord() const {
  return keysWaiting() > 0 ? buffer_[head_] : 0;
}

bool Bios::stuffKeyWord(std::uint16_t word) {
  int next = (tail_ + 1) % kKeyBufferSize;
  // One slot stays free, because head equal to tail already means empty.
  if (next == head_) return false;
  buffer_[tail_] = word;
  tail_ = next;
  return true;
}

std::uint16_t Bios::takeLastKeyWord() {
  if (keysWaiting() == 0) return 0;
  // Adding the size keeps the index from going negative: tail 0 steps back to 15.
  tail_ = (tail_ - 1 + kKeyBufferSize) % kKeyBufferSize;
  return buffer_[tail_];
}

void Bios::acceptKeystroke(Keyboard& keyboard) {
  // The keystroke leaves the controller even when the buffer is full, and is then lost.
  if (const std::optional<KeyStroke> key = keyboard.take()) stuffKeyWord(key->word());
}

// --- video ---

void Bios::setVideoMode(std::uint8_t mode) {
  // Any mode other than 10h selects text.
  ega_.setMode(mode == 0x10 ? Ega::Mode::Graphics640x350 : Ega::Mode::Text80x25);
}

std::uint8_t Bios::videoMode() const {
  return static_cast<std::uint8_t>(ega_.mode());
}

void Bios::setPaletteRegister(int index, std::uint8_t egaColor) {
  ega_.setPaletteEntry(index, egaColor);
}

void Bios::setBlink(bool blinkOn) {
  ega_.text().blinkEnabled = blinkOn;
  ega_.touch();
}

void Bios::setCursorShape(std::uint8_t startLine, std::uint8_t endLine) {
  TextScreen& text = ega_.text();
  // Bit 5 of the start line hides the cursor, as on the PC.
  text.cursorHidden = (startLine & 0x20) != 0;
  text.cursorStartLine = startLine & 0x1F;
  text.cursorEndLine = endLine & 0x1F;
  ega_.touch();
}

void Bios::setCursorPosition(int column, int row) {
  TextScreen& text = ega_.text();
  text.cursorColumn = column;
  text.cursorRow = row;
  ega_.touch();
}
