#pragma once
// The commands of quintor-mgm; each works on the frame file its session has opened and
// returns the process's exit code.

#include <string>

// Prints the header and one line per record: offset, catalogue name, operands.
int dumpFrame();
// Paints the editor screen, replays the frame as the editor redraws it and writes the
// 640x350 screen to pngPath.
int renderFrame(const std::string& frameName, const std::string& pngPath);
