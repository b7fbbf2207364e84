#pragma once
// Play strings on the PC speaker: note letters, lengths, octaves, tempo and articulation
// in the manner of the classic speaker-music languages, sounded note after note through
// timer channel 2. Playing blocks until the string is finished and the speaker is off.
//
// Where the language leaves the outcome open, this interpreter decides:
// - a raised or lowered B takes its half step towards the C of the octave above;
// - a pause stays silent when it is marked sharp or flat;
// - a note whose length or tempo in force is 0 takes no time and leaves the speaker as it is;
// - "L", "O", "T", "Z" or "," followed by no digit is a conversion error, which stops
//   playing with the speaker off, as a number above 32767 does.

#include <cstdint>
#include <string_view>

struct PlayState {
  std::uint8_t defaultLength = 1;  // 1 whole, 2 half, 4 quarter, ...
  std::uint8_t noteLength = 0;     // length given right after the current note; 0 none
  std::uint8_t octave = 1;
  std::uint8_t dots = 0;
  std::uint8_t tempo = 100;       // quarter notes a minute
  std::uint8_t articulation = 0;  // 0 normal, 1 legato, 2 staccato
  bool sharp = false;
  bool flat = false;
  std::uint8_t note = 0;       // 0 pause, 1 C, 2 D, 3 E, 4 F, 5 G, 6 A, 7 B
  std::uint8_t notesSeen = 0;  // note letters and pauses read so far
  bool pending = false;        // a note has been read and not yet sounded
};

extern PlayState playState;

// Every field to its reset value; the speaker is switched off.
void resetPlayState();
// The play state as at load time, without touching the speaker (it is the machine's).
void ResetPlayString();

// Start-up step of the music module: the play state reset, the speaker silenced.
void initMusic();

// Interprets and sounds s (at most 255 characters, case and blanks do not matter) and
// returns when the last note has finished, with the speaker off.
void playString(std::string_view s);
