#pragma once
// The program's own entry: what DOS would start as "quintor [step] [delay]". The host
// has already removed its own options; the arguments keep their exact meaning. The
// scenes stand above the entry, so the program's main hands in their module's start-up
// step and their list.

#include <span>
#include <string>
#include <vector>

#include "lists/record_list.h"

// The views the zoom scenes push and pop: 10-byte records of origin x, origin y and the
// scale as a 6-byte real. Created empty by the entry.
extern RecordList viewStack;

// The view stack as at load time: empty, without element size, until the entry creates it.
void ResetViewStack();

struct SceneEntry {
  const char* name;
  void (*play)();
};

struct Lecture {
  void (*startUp)();  // run among the module start-up steps, before graphics mode
  std::span<const SceneEntry> scenes;
};

// Runs the program to its end, playing the scenes in order, and returns its exit code (a
// halt unwinds past it).
int ProgramMain(const std::vector<std::string>& args, const Lecture& lecture);
