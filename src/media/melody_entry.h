#pragma once
// The melody the music editor scene composes: fifteen notes, each picked as the pointer
// does it (a pitch button, then a length button) and added to the play string on the
// screen; and the play string saved under a name in the current directory.

#include <array>
#include <cstdint>
#include <string_view>

#include "types/pstr.h"

struct MelodyNote {
  std::int16_t pitchX, pitchY;    // on a pitch button: column 2 for octave 2, 3 for octave 1
  std::int16_t lengthX, lengthY;  // on a length button
  std::string_view text;          // added to the play string
};

inline constexpr int kMelodyNotes = 15;
extern const std::array<MelodyNote, kMelodyNotes> melodyNotes;

// Glides to the note's pitch button and its length button with a short pause after each,
// adds the note's text to the play string (the first note replaces it), shows it and
// pauses again.
void enterMelodyNote(int index, PStr<255>& playString);
// Every note of the melody in turn; the play string then reads
// "O2 E8 C8 E8 C8 F8 E8 D4 < G8 G8 G8 A16 B16 > C8 C8 C8".
void enterMelody(PStr<255>& playString);

// The name becomes the current directory, "\" and name; it is shown at the top and the
// play string is saved in that file. Returns the DOS result code of the save.
int saveMusicAs(std::string_view name, std::string_view playString);
