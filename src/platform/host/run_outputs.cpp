/*
 * Lists the files a run will write, as its options name them, and answers questions about that
 * list. RunOutputsOf builds the list; CheckRunOutputs and OutputDirectories each build it afresh
 * from the same options, so an output missing there escapes both the checks and the directory
 * list.
 */
#include "host/run_outputs.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "host/exit_codes.h"
#include "host/output_file.h"
#include "host/recorders/recordings.h"

std::vector<RunOutput> RunOutputsOf(const HostOptions& options) {
  std::vector<RunOutput> outputs;
  for (const std::string& path : options.recordPaths) {
    const std::string given = "--record=" + path;
    outputs.push_back({"--record", given, path});
    if (RecordingKindOf(path) == RecordingKind::Page)
      outputs.push_back({given, given, PageVideoPath(path)});
  }
  const std::string& audio = options.audioPath;
  if (!audio.empty()) outputs.push_back({"--audio", "--audio=" + audio, audio});
  if (const std::string& prefix = options.subtitlesPrefix; !prefix.empty()) {
    outputs.push_back({"--subtitles", "--subtitles=" + prefix, prefix + ".ru.vtt"});
    outputs.push_back({"--subtitles", "--subtitles=" + prefix, prefix + ".en.vtt"});
  }
  for (const ScheduledShot& shot : options.screenshots)
    outputs.push_back({"--screenshot", "--screenshot=" + shot.text, shot.path});
  return outputs;
}

int CheckRunOutputs(const HostOptions& options, std::string& error) {
  std::vector<Recordings::Output> recordings;
  if (!Recordings(options, {}).outputs(recordings, error)) return kOutputFailedExitCode;
  const std::vector<RunOutput> outputs = RunOutputsOf(options);
  // Keyed by resolved path, so two spellings of one file collide. The pointers stay good because
  // outputs is const and outlives the map.
  std::map<std::string, const RunOutput*> byFile;
  for (const RunOutput& output : outputs) {
    // On a collision emplace keeps the earlier entry, so the message names the options in list
    // order: --audio=talk.ru.vtt with --subtitles=talk gives the audio option first.
    const auto [at, added] = byFile.emplace(ResolvedOutputPath(output.path), &output);
    if (added) continue;
    error = at->second->given + " and " + output.given + " name one file, " + at->first;
    return kBadUsageExitCode;
  }
  // Reached only when no names clash, so a clash is reported ahead of an unwritable path.
  for (const RunOutput& output : outputs) {
    std::string reason;
    if (CheckOutputPath(output.path, &reason)) continue;
    error = output.option + ": " + reason;
    return kOutputFailedExitCode;
  }
  return 0;
}

std::vector<std::string> OutputDirectories(const HostOptions& options) {
  std::vector<std::string> directories;
  for (const RunOutput& output : RunOutputsOf(options)) {
    const std::string directory =
        std::filesystem::path(ResolvedOutputPath(output.path)).parent_path().string();
    if (std::find(directories.begin(), directories.end(), directory) == directories.end())
      directories.push_back(directory);
  }
  return directories;
}
