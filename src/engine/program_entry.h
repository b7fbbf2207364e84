#pragma once
// The program's own entry: what DOS would start as "quintor [step] [delay]". The host
// has already removed its own options; the arguments keep their exact meaning. The
// scenes stand above the entry, so the program's main hands their list in.

#include <span>
#include <string>
#include <vector>

struct SceneEntry {
  const char* name;
  void (*play)();
};

// Runs the program to its end, playing scenes in order, and returns its exit code (a
// halt unwinds past it).
int ProgramMain(const std::vector<std::string>& args, std::span<const SceneEntry> scenes);
