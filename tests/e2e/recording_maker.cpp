// Makes the recording runs the recording tests read (the CTest fixture runs it first).

#include <cstdio>
#include <string>

#include "e2e/recording_run.h"

int main() {
  std::string error;
  if (MakeRecordingRuns(error)) return 0;
  std::fprintf(stderr, "recording_maker: %s\n", error.c_str());
  return 1;
}
