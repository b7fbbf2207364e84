// The program in a web page: the page hands its address's query as the one argument; the
// host learns the lecture's shape from the program and runs it in the page, resetting it
// for a replay. A page starts
// no processes, so the speaker program that frames start is linked in and runs in place of
// the file of its name on drive C:.

#include <string>
#include <vector>

#include "dos/dos_process.h"
#include "engine/program_entry.h"
#include "host/lecture_shape.h"
#include "host/web/browser_session.h"
#include "scenes/scene_list.h"
#include "scenes/scenes_reset.h"
#include "speaker_program.h"

int main(int argc, char** argv) {
  LinkChildProgram("zvk", SpeakerProgram);
  const Lecture lecture = TheLecture();
  LectureShape shape;
  for (const SceneEntry& scene : lecture.scenes) shape.sceneNames.emplace_back(scene.name);
  BrowserProgram program;
  program.run = [&lecture](const std::vector<std::string>& args) {
    return ProgramMain(args, lecture);
  };
  program.reset = ResetProgram;
  return RunInBrowser(shape, argc > 1 ? argv[1] : "", program);
}
