#pragma once
// Runs of the program in the page: the address's start moment and pause, drive C: in memory
// (a fresh copy of the lecture's data at every start), the machine, the run's control and
// the browser host wired to it; the program runs to its end and the page is told how it
// ended. A jump back ends the run; the program is reset in the same process and runs again
// from its start on the virtual clock up to the scene jumped to, the viewer's pace and the
// lecture's sound switch put back when it shows (host/replay.h).

#include <functional>
#include <string>
#include <vector>

#include "host/lecture_shape.h"

struct BrowserProgram {
  // The program's own entry, with its arguments.
  std::function<int(const std::vector<std::string>&)> run;
  // Puts every module of the program back in its start-up state.
  std::function<void()> reset;
};

// query: the page address's query ("?start=scene:7&paused"). Returns the last run's exit
// code, or the host's (kBadUsageExitCode for a start the lecture does not have or never
// reached).
int RunInBrowser(const LectureShape& shape, const std::string& query,
                 const BrowserProgram& program);
