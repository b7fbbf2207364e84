// The melody as the pointer enters it: the table's targets on the buttons of the notes
// they add, the play string that results at any glide speed, and its saving.

#include <gtest/gtest.h>

#include <string>

#include "graph/graph.h"
#include "media/melody_entry.h"
#include "media/music_editor_screen.h"
#include "media/music_file.h"
#include "media/play_string.h"
#include "media_fixture.h"
#include "speaker/speaker.h"

namespace {

constexpr const char* kMelody = "O2 E8 C8 E8 C8 F8 E8 D4 < G8 G8 G8 A16 B16 > C8 C8 C8";

class MelodyEntry : public MediaScreenTest {};

// The pitch name and octave of the button under a point of the pitch columns, and the
// length name of the button under a point of the length column.
std::string PitchAt(int x, int y, int& octave) {
  octave = (x >= 80 && x <= 120) ? 2 : (x >= 130 && x <= 170) ? 1 : -1;
  const int k = (y - 80) / 10;
  return (k >= 1 && k <= 12 && (y - 80) % 10 != 0) ? std::string(pitchNames[k - 1]) : "";
}
std::string LengthAt(int x, int y) {
  const int k = (y - 70) / 20;
  const bool inside = x > 180 && x < 230 && (y - 70) % 20 != 0 && k >= 1 && k <= 6;
  return inside ? std::string(lengthNames[static_cast<std::size_t>(k - 1)]) : "";
}

TEST(MelodyTable, EveryTargetLiesOnTheButtonOfTheNoteItAdds) {
  int octave = 2;
  for (int i = 0; i < kMelodyNotes; ++i) {
    const MelodyNote& n = melodyNotes[static_cast<std::size_t>(i)];
    SCOPED_TRACE(std::string(n.text));
    std::string text(n.text);
    if (text.find('<') != std::string::npos) --octave;
    if (text.find('>') != std::string::npos) ++octave;
    const std::size_t letter = text.find_first_of("ABCDEFG", text.find("O2") == 0 ? 2 : 0);
    const std::size_t digits = text.find_first_of("0123456789", letter);
    int column = 0;
    EXPECT_EQ(PitchAt(n.pitchX, n.pitchY, column), text.substr(letter, 1));
    EXPECT_EQ(column, octave);
    EXPECT_EQ(LengthAt(n.lengthX, n.lengthY), text.substr(digits));
  }
}

TEST_F(MelodyEntry, TheSameStringAtAnyGlideSpeedShownOnTheLastLine) {
  for (std::uint16_t steps : {1, 30}) {
    SCOPED_TRACE(steps);
    demo.stepCount = steps;
    drawMusicEditorScreen();
    PStr<255> playString("left over from before");
    ShowDemoPointer(pointer.pointerX, pointer.pointerY, 0);
    enterMelody(playString);
    EXPECT_EQ(playString.str(), kMelody);
    EXPECT_EQ(pointer.pointerX, 200);
    EXPECT_EQ(pointer.pointerY, 160);
    const std::vector<int> shown = Region(10, 300, 600, 320);
    showPlayString(kMelody);
    EXPECT_EQ(shown, Region(10, 300, 600, 320));
    HideDemoPointer(pointer.pointerX, pointer.pointerY, 0);
  }
}

TEST_F(MelodyEntry, EachNoteWaitsThreeShortPauses) {
  demo.stepCount = 1;
  PStr<255> playString;
  const std::uint64_t start = machine.nowUs();
  enterMelodyNote(0, playString);
  // A short pause of 100 ms waits one 55 ms tick: between 1 and 2 ticks each.
  const std::uint64_t took = machine.nowUs() - start;
  EXPECT_GE(took, 3 * 54'900u);
  EXPECT_LT(took, 3 * 2 * 55'000u);
  EXPECT_EQ(playString.str(), "O2 E8");
}

TEST_F(MelodyEntry, SavedUnderTheCurrentDirectoryAndShown) {
  EXPECT_EQ(saveMusicAs("chish.ms", kMelody), 0);
  std::vector<std::uint8_t> bytes = HostFile("chish.ms");
  ASSERT_EQ(bytes.size(), 256u);
  EXPECT_EQ(bytes[0], std::string(kMelody).size());
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 1 + bytes[0]), kMelody);
  EXPECT_GT(CountPixels(35, 25, 130, 32, 11), 30);
}

// The two music scenes' chain: the melody entered, saved as chish.ms, read back and
// played: 15 notes, twelve eighths of 262 ms, a quarter of 525 and two sixteenths of 131.
TEST_F(MelodyEntry, TheSavedMelodyReadsBackAndPlaysItsFifteenNotes) {
  demo.stepCount = 1;
  PStr<255> entered;
  enterMelody(entered);
  ASSERT_EQ(saveMusicAs("chish.ms", entered), 0);
  PStr<255> loaded;
  ASSERT_EQ(loadMusicFile("chish.ms", loaded), 0);
  EXPECT_EQ(loaded.str(), entered.str());
  const std::uint64_t start = machine.nowUs();
  playString(loaded);
  EXPECT_EQ(machine.nowUs() - start, (12u * 262 + 525 + 2 * 131) * 1000);
  EXPECT_EQ(playState.notesSeen, 15);
  EXPECT_EQ(machine.speaker().soundingHz(), 0);
}

}  // namespace
