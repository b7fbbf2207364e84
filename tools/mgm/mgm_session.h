#pragma once
// The PC a frame tool command runs on: a headless machine with the virtual clock, drive C:
// on the directory of the frame file (so that fonts and pictures the frame names are
// looked up beside it, as the program does), and the frame file opened by its DOS name.

#include <memory>
#include <string>

#include "machine/machine.h"

class FrameSession {
 public:
  // Builds the machine, unless one exists: a command then runs on that.
  FrameSession();
  // Opens the host file as the frame file; false with the reason in error.
  bool open(const std::string& hostPath, std::string& error);
  // The DOS name the file is opened by ("KADR1.MGM").
  const std::string& dosName() const { return dosName_; }

 private:
  std::unique_ptr<Machine> machine_;
  std::string dosName_;
};

// Text of the PC (CP866) for the host terminal.
std::string hostText(std::string_view cp866Text);
