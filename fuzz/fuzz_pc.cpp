/*
 * Runs one fuzz input as a file on drive C: of a simulated PC. RunOnFuzzPc writes the input into a
 * temporary directory, resets the machine, starts the program's modules and graphics, and calls
 * the fuzzer's body. A halt with an unlisted code aborts the process, which the fuzzer sees as a
 * crash. The directory and the machine outlive each input, so the program state is reset and the
 * directory cleaned after every run that does not abort.
 */
#include "fuzz_pc.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "demo/control_keys.h"
#include "demo/demo_settings.h"
#include "demo/pacing.h"
#include "demo/pointer.h"
#include "dos/dos_drives.h"
#include "dos/dos_io.h"
#include "dos/heap.h"
#include "editor/menu_mockups.h"
#include "fonts/font_math.h"
#include "fonts/font_state.h"
#include "fonts/text_settings.h"
#include "frame/chrome/status_bar.h"
#include "frame/format/frame_file.h"
#include "frame/frame_player.h"
#include "frame/model/editor_records.h"
#include "frame/model/frame_objects.h"
#include "frame/model/frame_seams.h"
#include "frame/model/image_block.h"
#include "frame/model/view_transform.h"
#include "frame/model/wireframe.h"
#include "graph/graph.h"
#include "machine/machine.h"
#include "regions/active_page.h"
#include "regions/graph_state_stack.h"
#include "regions/swap_file.h"
#include "scenes/scenes_reset.h"
#include "script/script.h"
#include "script/widget_context.h"
#include "ui/boxes.h"
#include "ui/file_selector.h"
#include "winscript/window_script.h"

namespace fs = std::filesystem;

namespace {

// Drive C: of this process: a temporary directory with the staged fonts and the speaker
// program, removed when the process ends normally.
class FuzzDrive {
 public:
  FuzzDrive() {
    char pattern[] = "/tmp/quintor-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
      std::perror("quintor fuzz: mkdtemp");
      std::abort();
    }
    dir_ = pattern;
    for (const fs::directory_entry& entry : fs::directory_iterator(QUINTOR_STAGE_DIR)) {
      const fs::path name = entry.path().filename();
      if (entry.path().extension() != ".CHR" && name != "zvk") continue;
      fs::copy_file(entry.path(), dir_ / name);
      // Every name copied here, zvk included, is one that clean() keeps.
      fonts_.insert(name.string());
    }
  }
  ~FuzzDrive() {
    // The error code overload reports failure without throwing, since an exception leaving a
    // destructor would end the process.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  const fs::path& dir() const { return dir_; }

  // Removes whatever an input left beside the fonts, and puts back a font the input was
  // written over.
  void clean(const std::string& inputName) const {
    // The paths are gathered first so that nothing is removed while the directory is still being
    // iterated.
    std::vector<fs::path> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
      if (!fonts_.contains(entry.path().filename().string())) left.push_back(entry.path());
    }
    for (const fs::path& path : left) fs::remove_all(path);
    // An input named LITT.CHR replaces the staged font and survives the loop above, its name being
    // in fonts_, so the staged copy is laid over it. KADR1.MGM is not in fonts_ and is simply
    // removed.
    if (fonts_.contains(inputName)) {
      fs::copy_file(fs::path(QUINTOR_STAGE_DIR) / inputName, dir_ / inputName,
                    fs::copy_options::overwrite_existing);
    }
  }

 private:
  fs::path dir_;
  std::set<std::string> fonts_;
};

// Built at the first call, so the fonts are copied once per process.
FuzzDrive& Drive() {
  static FuzzDrive drive;
  return drive;
}

void WriteInput(const FuzzInput& input) {
  std::ofstream out(Drive().dir() / input.fileName, std::ios::binary);
  out.write(reinterpret_cast<const char*>(input.data), static_cast<std::streamsize>(input.size));
}

// The start-up steps the readers rely on.
void StartProgramModules() {
  initFontTables();
  resetText();
  InstallEditorPointerHooks();
  CreateEditorRecords();
}

// With an empty list every halt counts as a failure.
bool Expected(const FuzzLimits& limits, int code) {
  for (int expected : limits.expectedHalts)
    if (expected == code) return true;
  return false;
}

}  // namespace

std::string FuzzDrivePath(const std::string& fileName) {
  return (Drive().dir() / fileName).string();
}

void RunOnFuzzPc(const FuzzInput& input, const FuzzLimits& limits,
                 const std::function<void()>& body) {
  WriteInput(input);
  {
    MachineOptions options;
    options.virtualTimeLimitUs = limits.machineTimeUs;
    // One PC for the process, put back to power-on for every input.
    static Machine machine;
    machine.reset(options);
    std::string out;
    machine.captureStdout(&out);
    const std::string dir = Drive().dir().string();
    if (!DosInit(dir, dir, nullptr)) std::abort();
    StartProgramModules();
    // Exit procedures run inside the try as well, so a halt in them is judged like one in body. A
    // halt in body skips them.
    try {
      std::int16_t driver = EGA, mode = EGAHi;
      InitGraph(driver, mode, "");
      body();
      machine.runExitProcs();
    } catch (const MachineHalt& halt) {
      if (!Expected(limits, halt.code)) {
        std::fprintf(stderr, "quintor fuzz: the PC halted with code %d\n%s", halt.code,
                     out.c_str());
        std::abort();
      }
    }
    // Files the program left open are closed before the directory is cleaned.
    ResetProgram();
    // The machine is static but out ends with this block, so the capture must be dropped first.
    machine.captureStdout(nullptr);
  }
  Drive().clean(input.fileName);
}
