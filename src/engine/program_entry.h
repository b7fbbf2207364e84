#pragma once
// The program's own entry: what DOS would start as "quintor [step] [delay]". The host
// has already removed its own options; the arguments keep their exact meaning.

#include <string>
#include <vector>

// Runs the program to its end and returns its exit code (a halt unwinds past it).
int ProgramMain(const std::vector<std::string>& args);
