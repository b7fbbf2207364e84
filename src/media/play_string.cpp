#include "media/play_string.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "media/speaker_tone.h"
#include "textkit/crt.h"

PlayState playState;

namespace {

// Octave 1, indexed by PlayState::note; 0 is the pause.
constexpr double kNoteHz[] = {0, 130.81, 146.83, 164.81, 174.61, 196.00, 220.00, 246.94};
constexpr std::uint8_t kPause = 0;
constexpr std::uint8_t kNoteB = 7;
// The table ends at B; its next step up is the C of the octave above.
constexpr double kCAboveB = 2 * kNoteHz[1];
// Note indices of the letters A .. G.
constexpr std::uint8_t kLetterNote[] = {6, 7, 1, 2, 3, 4, 5};
constexpr std::uint8_t kHighestOctave = 6;
constexpr int kLargestNumber = 32767;
constexpr double kWholeNoteMsAtTempo1 = 240000.0;

enum Articulation : std::uint8_t { kNormal = 0, kLegato = 1, kStaccato = 2 };

// The rest of the play string, read from the front.
class PlayText {
 public:
  explicit PlayText(std::string text) : text_(std::move(text)) {}
  bool atEnd() const { return pos_ >= text_.size(); }
  char take() { return text_[pos_++]; }
  bool digitNext() const { return !atEnd() && text_[pos_] >= '0' && text_[pos_] <= '9'; }
  void skipRun(char c) {
    while (!atEnd() && text_[pos_] == c) ++pos_;
  }

  // The digits at the front, removed and converted as a signed 16-bit number (the first
  // digit may have been taken already); no digit or a value above 32767 gives nothing.
  std::optional<int> takeNumber(std::optional<char> firstDigit = std::nullopt) {
    long value = firstDigit ? *firstDigit - '0' : 0;
    bool anyDigit = firstDigit.has_value();
    while (digitNext()) {
      value = std::min<long>(value * 10 + (take() - '0'), kLargestNumber + 1L);
      anyDigit = true;
    }
    if (!anyDigit || value > kLargestNumber) return std::nullopt;
    return static_cast<int>(value);
  }

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

std::string preparedCopy(std::string_view s) {
  std::string copy;
  for (char c : s) {
    if (c == ' ') continue;
    copy += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return copy;
}

bool isNoteLetter(char c) {
  return (c >= 'A' && c <= 'G') || c == 'P';
}

// The characters before which the pending note is sounded.
bool triggersPendingNote(char c) {
  return isNoteLetter(c) || c == '<' || c == '>' || c == 'O' || c == 'T';
}

// Half a step up or down is half the interval to the next table entry.
double pitchOf(const PlayState& s) {
  if (s.note == kPause) return 0;
  const double f = kNoteHz[s.note];
  const double next = s.note == kNoteB ? kCAboveB : kNoteHz[s.note + 1];
  const double halfStep = (next - f) / 2;
  return f + (s.sharp ? halfStep : 0) - (s.flat ? halfStep : 0);
}

double inOctave(double f, std::uint8_t octave) {
  if (octave == 0) return f / 2;
  if (octave > kHighestOctave) return f;
  return f * (1 << (octave - 1));
}

double articulated(double ms, std::uint8_t articulation) {
  if (articulation == kLegato) return ms;
  if (articulation == kStaccato) return ms * 3 / 4;
  return ms * 7 / 8;
}

// The text kit's delay counts at most 65535 ms a call.
void waitMs(double ms) {
  auto left = static_cast<std::uint32_t>(ms);
  while (left > 0) {
    const auto part = static_cast<std::uint16_t>(std::min<std::uint32_t>(left, 0xFFFF));
    Delay(part);
    left -= part;
  }
}

void soundPendingNote() {
  PlayState& s = playState;
  if (s.notesSeen == 0 || !s.pending) return;
  const double f = inOctave(pitchOf(s), s.octave);
  const std::uint8_t length = s.noteLength != 0 ? s.noteLength : s.defaultLength;
  s.noteLength = 0;
  if (s.tempo != 0 && length != 0) {
    double ms = kWholeNoteMsAtTempo1 / s.tempo / length;
    if (s.dots == 1) ms *= 1.5;
    ms = articulated(ms, s.articulation);
    if (f == 0) {
      speakerOff();
    } else {
      speakerOn(static_cast<std::uint16_t>(f));
    }
    waitMs(std::trunc(ms));
  }
  s.sharp = false;
  s.flat = false;
  s.dots = 0;
  s.articulation = kNormal;
  s.pending = false;
}

void setArticulation(char c) {
  if (c == 'N') playState.articulation = kNormal;
  if (c == 'L') playState.articulation = kLegato;
  if (c == 'S') playState.articulation = kStaccato;
}

// A tone of its own: "Z" f, then either "," and a time in ms with the tone sounding (it
// goes on afterwards), or any other character, dropped, and the speaker off at once.
bool playFrequency(PlayText& text, char& lastTaken) {
  const std::optional<int> f = text.takeNumber();
  if (!f) return false;
  speakerOn(static_cast<std::uint16_t>(*f));
  if (text.atEnd()) {
    speakerOff();
    return true;
  }
  lastTaken = text.take();
  if (lastTaken != ',') {
    speakerOff();
    return true;
  }
  const std::optional<int> ms = text.takeNumber();
  if (!ms) return false;
  waitMs(*ms);
  return true;
}

// A number taken modulo 256 into an 8-bit field; false when it did not convert.
bool storeNumber(std::optional<int> number, std::uint8_t& field) {
  if (!number) return false;
  field = static_cast<std::uint8_t>(*number & 0xFF);
  return true;
}

// Acts on one character; false when a number did not convert.
bool actOn(char c, PlayText& text, char& lastTaken) {
  PlayState& s = playState;
  if (c >= 'A' && c <= 'G') {
    s.note = kLetterNote[c - 'A'];
    return true;
  }
  if (c >= '0' && c <= '9') return storeNumber(text.takeNumber(c), s.noteLength);
  switch (c) {
    case '#':
      s.sharp = true;
      return true;
    case '-':
      s.flat = true;
      return true;
    case '.':
      s.dots = 1;
      text.skipRun('.');
      return true;
    case '<':
      if (s.octave > 0) --s.octave;
      return true;
    case '>':
      if (s.octave < kHighestOctave) ++s.octave;
      return true;
    case 'P':
      s.note = kPause;
      return true;
    case 'L':
      return storeNumber(text.takeNumber(), s.defaultLength);
    case 'O':
      return storeNumber(text.takeNumber(), s.octave);
    case 'T':
      return storeNumber(text.takeNumber(), s.tempo);
    case 'M':
      if (!text.atEnd()) setArticulation(lastTaken = text.take());
      return true;
    case 'Z':
      return playFrequency(text, lastTaken);
    default:
      return true;
  }
}

}  // namespace

void ResetPlayString() {
  playState = PlayState{};
}

void resetPlayState() {
  playState = PlayState{};
  speakerOff();
}

void initMusic() {
  resetPlayState();
}

void playString(std::string_view s) {
  std::string copy = preparedCopy(s);
  resetPlayState();
  if (copy.empty()) return;
  PlayText text(std::move(copy));
  while (!text.atEnd()) {
    const char current = text.take();
    if (triggersPendingNote(current)) soundPendingNote();
    char lastTaken = current;
    if (!actOn(current, text, lastTaken)) {
      speakerOff();
      return;
    }
    if (isNoteLetter(lastTaken)) {
      ++playState.notesSeen;
      playState.pending = true;
    }
  }
  if (playState.notesSeen != 0) soundPendingNote();
  speakerOff();
}
