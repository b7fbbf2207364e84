/*
 * Acts out the composing of a tune: each table row gives two places for the pointer to visit and
 * the text they add to the play string. The rows have to run in order from index 0, as the first
 * starts the string afresh and the later ones extend it. Saving is a separate step that takes the
 * finished string and shows the full path before writing to it.
 */
#include "media/melody_entry.h"

#include <string>

#include "demo/demo_settings.h"
#include "demo/pacing.h"
#include "demo/pointer.h"
#include "media/music_editor_screen.h"
#include "media/music_file.h"

namespace {

// Pitch buttons of column 2 (octave 2) and column 3 (octave 1), and length buttons.
constexpr std::int16_t kColumn2 = 100, kColumn3 = 140, kLengthColumn = 200;
// Vertical centres of the pitch buttons: button k spans 80 + 10k to 90 + 10k, so E, the fifth, is
// at 135. They must follow any change to that layout.
constexpr std::int16_t kC = 95, kD = 115, kE = 135, kF = 145, kG = 165, kA = 185, kB = 205;
// Length button k spans 70 + 20k to 90 + 20k; the eighth note is button 4, centred at 160.
constexpr std::int16_t kQuarter = 140, kEighth = 160, kSixteenth = 180;

void glideTo(std::int16_t x, std::int16_t y) {
  GlidePointer(x, y, static_cast<std::int16_t>(demo.stepCount));
}

}  // namespace

// An octave mark stands just in the row where the octave changes, so moving a row can change the
// pitch of those after it.
const std::array<MelodyNote, kMelodyNotes> melodyNotes = {{
    {kColumn2, kE, kLengthColumn, kEighth, "O2 E8"},
    {kColumn2, kC, kLengthColumn, kEighth, " C8"},
    {kColumn2, kE, kLengthColumn, kEighth, " E8"},
    {kColumn2, kC, kLengthColumn, kEighth, " C8"},
    {kColumn2, kF, kLengthColumn, kEighth, " F8"},
    {kColumn2, kE, kLengthColumn, kEighth, " E8"},
    {kColumn2, kD, kLengthColumn, kQuarter, " D4"},
    {kColumn3, kG, kLengthColumn, kEighth, " < G8"},
    {kColumn3, kG, kLengthColumn, kEighth, " G8"},
    {kColumn3, kG, kLengthColumn, kEighth, " G8"},
    {kColumn3, kA, kLengthColumn, kSixteenth, " A16"},
    {kColumn3, kB, kLengthColumn, kSixteenth, " B16"},
    {kColumn2, kC, kLengthColumn, kEighth, " > C8"},
    {kColumn2, kC, kLengthColumn, kEighth, " C8"},
    {kColumn2, kC, kLengthColumn, kEighth, " C8"},
}};

void enterMelodyNote(int index, PStr<255>& playString) {
  const MelodyNote& note = melodyNotes[static_cast<std::size_t>(index)];
  glideTo(note.pitchX, note.pitchY);
  WaitShort();
  glideTo(note.lengthX, note.lengthY);
  WaitShort();
  playString = index == 0 ? std::string(note.text) : playString.str() + std::string(note.text);
  showPlayString(playString);
  WaitShort();
}

void enterMelody(PStr<255>& playString) {
  for (int i = 0; i < kMelodyNotes; ++i) enterMelodyNote(i, playString);
}

int saveMusicAs(std::string_view name, std::string_view playString) {
  const std::string path = musicFilePath(name);
  showMusicFileName(path);
  return saveMusicFile(path, playString);
}
