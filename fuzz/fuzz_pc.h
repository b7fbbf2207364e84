#pragma once
// The PC one fuzz input runs on. Each process keeps a directory of its own as drive C:,
// holding the staged stroked fonts and the speaker program zvk, and one headless machine on
// the virtual clock; every input is written there as a file, the machine is put back to
// power-on with a limit of machine time, and every module of the program is put back as it
// is at load time. What the input leaves in the directory is removed afterwards, so inputs
// never see each other.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

struct FuzzInput {
  const std::uint8_t* data;
  std::size_t size;
  std::string fileName;  // the host name it is written under in drive C: ("FUZZ.MGM")
};

struct FuzzLimits {
  // Machine time the input may take before the machine halts it (exit code 124).
  std::uint64_t machineTimeUs;
  // Halt codes that end an input as the program means them to (Esc, "break", the time
  // limit where the format lets a file wait that long). Any other halt is a finding.
  std::initializer_list<int> expectedHalts;
};

// Runs body on the fuzz PC with graphics mode open. An unexpected halt aborts the process
// with its code on standard error, so that the fuzzer keeps the input.
void RunOnFuzzPc(const FuzzInput& input, const FuzzLimits& limits,
                 const std::function<void()>& body);

// The host path of a file in the process's drive C:.
std::string FuzzDrivePath(const std::string& fileName);
