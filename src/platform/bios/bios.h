#pragma once
// The BIOS services the program uses: the day tick counter (0040:006C), the 16-entry
// keyboard buffer of key words (scan code x 256 + character), video services (mode,
// palette registers, blink control, cursor) and the equipment word.

#include <array>
#include <cstdint>

class Bus;
class Ega;
class Keyboard;

class Bios {
 public:
  static constexpr int kKeyBufferSize = 16;
  // One floppy drive (bits 7-6 = 0), 80x25 colour video (bits 5-4 = 10b), a floppy present.
  static constexpr std::uint16_t kEquipmentWord = 0b0000'0000'0010'0001;

  Bios(Bus& bus, Ega& ega) : bus_(bus), ega_(ega) {}

  // Tick count; a read that finds the same count as the previous read is an idle poll.
  std::uint32_t tickCount();
  // Time of day from the tick counter.
  void timeOfDay(int& hour, int& minute, int& second, int& hundredths);

  // INT 16h: true when a key word is waiting (an empty look is an idle poll).
  bool keyWaiting();
  // INT 16h function 0: waits for a key word and removes it.
  std::uint16_t readKeyWord();
  // The waiting key word without removing it; 0 when there is none.
  std::uint16_t peekKeyWord() const;
  // INT 16h function 5: places a key word at the end of the buffer; false when full.
  bool stuffKeyWord(std::uint16_t word);
  void flushKeys() { head_ = tail_ = 0; }
  // Removes the most recently placed key word (the one a keyboard interrupt just brought).
  std::uint16_t takeLastKeyWord();
  int keysWaiting() const { return (tail_ - head_ + kKeyBufferSize) % kKeyBufferSize; }
  // The BIOS's part of INT 9: moves the keystroke waiting in the keyboard controller into
  // the key buffer.
  void acceptKeystroke(Keyboard& keyboard);

  // INT 10h function 0: sets the video mode (3 text, 10h graphics), clearing the screen.
  void setVideoMode(std::uint8_t mode);
  // INT 10h function 0Fh.
  std::uint8_t videoMode() const;
  // INT 10h function 10h: subfunction 0 (one palette register) and 3 (blink or bright
  // background).
  void setPaletteRegister(int index, std::uint8_t egaColor);
  void setBlink(bool blinkOn);
  // INT 10h functions 1 and 2: text cursor shape and position (0-based column, row).
  void setCursorShape(std::uint8_t startLine, std::uint8_t endLine);
  void setCursorPosition(int column, int row);
  // INT 11h.
  std::uint16_t equipmentWord() const { return kEquipmentWord; }

 private:
  Bus& bus_;
  Ega& ega_;
  // A ring of 16 slots holds at most 15 words, as on the PC.
  std::array<std::uint16_t, kKeyBufferSize> buffer_{};
  int head_ = 0;
  int tail_ = 0;
  std::uint32_t lastTickRead_ = UINT32_MAX;
};
