#pragma once
// Every file a run writes for the host, as its options name them, checked before any is
// opened: each can be written, and no two name one file (one would be lost).

#include <string>
#include <vector>

#include "host/options.h"

struct RunOutput {
  std::string option;  // for messages about the file: "--record" ("--record=p.html" for its video)
  std::string given;   // the option as given: "--record=run.gif"
  std::string path;
};

// The outputs of options in the order given: each recording (a page with its video
// beside it), the sound, the subtitle files, the screenshots.
std::vector<RunOutput> RunOutputsOf(const HostOptions& options);

// 0 when every output can be written and no two name one file; otherwise the exit code
// with the reason: kBadUsageExitCode for two options naming one file (compared as resolved
// paths), kOutputFailedExitCode for an output that cannot be written or a --record of no
// kind it can make.
int CheckRunOutputs(const HostOptions& options, std::string& error);

// The directories the outputs of options are written in, each once.
std::vector<std::string> OutputDirectories(const HostOptions& options);
