#pragma once
// The runs of the staged program whose recordings the tests read, made once (by the CTest
// fixture that runs recording_maker, or by the first test that needs them) into a directory
// of the build tree, where they stay to be looked at. The program is copied twice, each copy
// with texts of the test's own beside it (chapters.txt with some titles, quintor.en.txt with
// the English of a few windows), and plays the lecture with short pacing ("1 1") until scene
// 13 starts. A first, quick run learns when the captions show, so that the screenshots fall
// where the screen stands still. The MP4 (with the GIF, the subtitles, the WAV and the
// screenshots) and the page (with its WebM) are made by the two copies side by side, each in
// its own directory, since the lecture writes and lists files where it runs.

#include <map>
#include <string>
#include <vector>

#include "support/run_program.h"

struct SeenCue {
  double start = 0;
  double end = 0;
};

struct Screenshot {
  double seconds = 0;
  std::string path;
};

struct RecordingRun {
  std::string error;       // empty when every run went well
  std::string dir;         // holds the two copies of the program and out/, the recordings
  std::string programDir;  // the copy that made the MP4
  std::map<int, std::vector<double>> sceneStarts;  // by scene (0: the title screen), in order
  std::vector<SeenCue> cues;                       // from the first run's subtitles
  std::vector<Screenshot> screenshots;
  double endSeconds = 0;  // the run's clock at the end, from the WAV's length

  // A file among the recordings.
  std::string path(const std::string& name) const { return dir + "/out/" + name; }
};

// The first window of the first section as the staged quintor.win holds it.
std::vector<std::string> FirstCaptionLines(const std::string& programDir);

// The English of the test's quintor.en.txt, by section and window.
extern const char kEnglishCaptions[];
extern const char kChapterTitles[];

// Makes the runs into QUINTOR_RECORDING_DIR (replacing what is there); false with the reason.
bool MakeRecordingRuns(std::string& error);
// The runs, read from that directory; made first when they are not complete.
const RecordingRun& TheRecordingRun();
