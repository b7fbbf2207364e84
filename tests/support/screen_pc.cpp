/*
 * Puts the PC into a known state for a screen test, stopping at the first step that fails with its
 * reason as the message.
 */
#include "support/screen_pc.h"

#include "dos/dos_drives.h"
#include "dos/heap.h"
#include "graph/graph.h"
#include "support/run_program.h"
#include "textkit/crt.h"

::testing::AssertionResult StartScreenPc(const std::string& tag, std::filesystem::path& hostDir) {
  const std::string dir = MakeTempDir(tag);
  if (dir.empty()) return ::testing::AssertionFailure() << "no temporary directory";
  // Set before the steps that can still fail, so the caller can remove the directory even then.
  hostDir = dir;
  std::string error;
  if (!DosInit(dir, dir, &error)) return ::testing::AssertionFailure() << error;
  ResetHeap();
  ResetGraph();
  ResetCrt();
  std::int16_t driver = EGA, mode = EGAHi;
  InitGraph(driver, mode, "");
  const int result = GraphResult();
  if (result != grOk) return ::testing::AssertionFailure() << GraphErrorMsg(result);
  return ::testing::AssertionSuccess();
}
