#pragma once
// The speaker program's work, on a DOS layer its caller has mapped: args[1] names a music
// file by its DOS name (args[0] is the program itself). A music file (one 256-byte record:
// a length byte, then the play string) is one it knows; any other file, or none, is left
// alone. The speaker of our PC belongs to the program's machine, so the melody is not
// sounded here. 0 for a music file, 1 for a file it does not know, 2 for a wrong command
// line; it writes nothing to the terminal and never halts the machine.

#include <string>
#include <vector>

int SpeakerProgram(const std::vector<std::string>& args);
