#include "engine/program_entry.h"

#include "announce/announcements.h"
#include "demo/demo_settings.h"
#include "demo/pacing.h"
#include "demo/pointer.h"
#include "dos/dos_file.h"
#include "dos/dos_io.h"
#include "editor/editor_screen.h"
#include "engine/parameters_dialog.h"
#include "engine/title_screen.h"
#include "film/film_startup.h"
#include "fonts/font_math.h"
#include "fonts/text_settings.h"
#include "frame/chrome/status_bar.h"
#include "frame/model/view_transform.h"
#include "graph/graph.h"
#include "lists/record_list.h"
#include "machine/machine.h"
#include "media/play_string.h"
#include "regions/graph_state_stack.h"
#include "types/cp866.h"
#include "winscript/window_interpreter.h"
#include "winscript/window_script.h"

RecordList viewStack;

void ResetViewStack() {
  ClearRecords(viewStack);
}

namespace {

// Module start-up steps, in the order the modules depend on each other; the scenes' step
// creates the editor-state record arrays and notes the start directory.
void StartModules(void (*startScenes)()) {
  InstallKeyboardHook();
  InstallParametersDialog();
  InitGraphStateStack();
  ResetViewTransform();
  InstallEditorPointerHooks();
  InstallPrintScreenHandler();
  initFontTables();
  startScenes();
  initMusic();
  initFilmComposer();
}

// Asks for EGA high resolution outright instead of detecting a card. GraphResult is read once into
// a local, because in the BGI reading it resets the code.
void OpenGraphics() {
  std::int16_t driver = EGA;
  std::int16_t mode = EGAHi;
  InitGraph(driver, mode, "");
  const int result = GraphResult();
  if (result != grOk) {
    pc().writeStdout("Graphics error:" + GraphErrorMsg(result) + "\n");
    pc().halt(1);
  }
}

// Each scene's start is announced and is a safe point, so that what the host does on it (a
// key it was told to press then) comes before the scene's first step.
void PlayScenes(std::span<const SceneEntry> scenes) {
  int number = 0;
  for (const SceneEntry& scene : scenes) {
    AnnounceScene(++number);
    pc().safePoint();
    scene.play();
  }
}

// The demonstration files are erased one by one; a missing file is passed over.
void DeleteDemonstrationFiles() {
  for (const char* name : {"noname.mgm", "kadr1.mgm", "chish.ms"}) {
    DosFile f;
    Assign(f, name);
    IoChecksOff unchecked;
    Erase(f);
    // Reading the code clears it; in Turbo Pascal's scheme a pending error would make the next
    // file's operations be skipped.
    IOResult();
  }
}

}  // namespace

int ProgramMain(const std::vector<std::string>& args, const Lecture& lecture) {
  StartModules(lecture.startUp);
  if (RegisterBGIdriver(&EgaVgaDriver) < 0) {
    pc().writeStdout("Bgi driver installed error. Programm halted\n");
    pc().halt(1);
  }
  if (ApplyCommandLine(args) == CommandLineAction::Usage) {
    pc().writeStdout(UsageText());
    pc().halt(0);
  }
  WindowScriptOpen("quintor.win");
  OpenGraphics();
  demo.currentFontFile = "trip.chr";
  demo.currentFrameName = "noname";
  RecordListInit(viewStack, 10);
  resetText();
  BuildPointerShapes();
  AnnounceTitleScreen();
  ShowTitleScreen();
  ClearDevice();
  GraphDefaults();
  SetPalette(0, 24);
  drawEditorScreen();
  RunWindowSection();
  PlayScenes(lecture.scenes);
  AnnounceTitleScreen();
  ShowTitleScreen();
  CloseGraph();
  DeleteDemonstrationFiles();
  WindowScriptClose();
  return 0;
}
