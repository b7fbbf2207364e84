#pragma once
// One run of the program in the page: the address's start moment and pause, drive C: in
// memory (a fresh copy of the lecture's data at every start), the machine, the run's control
// and the browser host wired to it; the program runs to its end and the page is told how it
// ended. A jump back ends the run and has the page start again at the scene jumped to.

#include <functional>
#include <string>
#include <vector>

#include "host/lecture_shape.h"

// The program's own entry, with its arguments.
using ProgramEntry = std::function<int(const std::vector<std::string>&)>;

// query: the page address's query ("?start=scene:7&paused"). Returns the program's exit code,
// or the host's (kBadUsageExitCode for a start the lecture does not have or never reached).
int RunInBrowser(const LectureShape& shape, const std::string& query, const ProgramEntry& program);
