/*
 * Runs the staged program to make recordings and turns their files into values the tests can
 * compare. MakeRecordingRuns makes two copies of the program, learns the caption times from a
 * quick run, passes screenshot moments computed from them to the recording run, and writes a
 * marker file once both recording runs have succeeded. TheRecordingRun makes the runs only when
 * that marker is absent; Load then derives everything again from the files. Making and loading may
 * happen in different processes joined only by the directory, so both must compute the same paths
 * from the same input.
 */
#include "e2e/recording_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

extern char** environ;

// After the # line come a scene number, the Russian title and the English one. Scene 2 has no
// line, and the chapter test expects the scene's own name there.
const char kChapterTitles[] =
    "# Titles of the tests' own: the title screen, two scenes, the rest by the scenes' names\n"
    "0|Заставка|Title screen\n"
    "1|Дизайнер кадров|Frame designer\n"
    "12|Раскладка клавиатуры|Keyboard layout\n";

// "==" opens a section and "--" parts its windows, so this holds 1-1, 1-2 and 3-1, the three
// English cues the tests count. They also check that section 2 yields none.
const char kEnglishCaptions[] =
    "# English of a few windows\n"
    "== 1\n"
    "Welcome & <welcome>!\n"
    "\n"
    "This is the first window.\n"
    "--\n"
    "The second window of section 1.\n"
    "== 3\n"
    "Section three, its only window.\n";

namespace {

const char kPacing[] = "1";  // steps per glide and ms between actions
const char kEndScene[] = "Esc@scene:13";

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Needs the hours and three-digit milliseconds: 00:01:02.500 gives 62 + 500 / 1000.0 = 62.5. Text
// after the time is ignored.
double ParseVttTime(const std::string& text) {
  int h = 0, m = 0, s = 0, ms = 0;
  std::sscanf(text.c_str(), "%d:%d:%d.%d", &h, &m, &s, &ms);
  return h * 3600 + m * 60 + s + ms / 1000.0;
}

std::vector<SeenCue> CuesOf(const std::string& vtt) {
  std::vector<SeenCue> cues;
  std::istringstream in(vtt);
  for (std::string line; std::getline(in, line);) {
    const std::size_t arrow = line.find(" --> ");
    if (arrow == std::string::npos) continue;
    cues.push_back({ParseVttTime(line.substr(0, arrow)), ParseVttTime(line.substr(arrow + 5))});
  }
  return cues;
}

// "quintor:     44.0 s  scene  1/25 ..." and "... title screen ...".
std::map<int, std::vector<double>> SceneStartsOf(const std::string& err) {
  // A scene that starts twice gets two entries, so a test can insist on exactly one.
  std::map<int, std::vector<double>> starts;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);) {
    double seconds = 0;
    int scene = 0;
    // A space in the format matches any run of spaces, so the padded columns of the progress lines
    // still parse.
    if (std::sscanf(line.c_str(), "quintor: %lf s  scene %d/25", &seconds, &scene) == 2) {
      starts[scene].push_back(seconds);
    } else if (std::sscanf(line.c_str(), "quintor: %lf s  title screen", &seconds) == 1) {
      starts[0].push_back(seconds);
    }
  }
  return starts;
}

// Starts program in dir with args; returns its process id (-1 when it could not start).
pid_t Start(const std::string& dir, const std::vector<std::string>& args, const std::string& err) {
  std::vector<std::string> all = {dir + "/quintor"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of all, which must not change or go away before the spawn.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // The actions run in this order in the child, so err is opened before the working directory
  // changes.
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  pid_t child = -1;
  // The id is unspecified after a failed spawn; -1 is what Wait recognises.
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) child = -1;
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

// Gives the exit code, 128 plus the signal number (SIGTERM, 15, gives 143), or -1 for a child that
// never started.
int Wait(pid_t child) {
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool CopyProgram(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  for (const fs::directory_entry& entry : fs::directory_iterator(StageDir(), ec)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    const std::string extension = entry.path().extension().string();
    // The texts are the test's own; frames, music and swap files a run left are not copied.
    if (name == "chapters.txt" || name == "quintor.en.txt" || extension == ".mgm" ||
        extension == ".ms" || extension == ".ptr")
      continue;
    // Without an overwrite option an existing target is an error, so dir must be free of earlier
    // copies.
    fs::copy_file(entry.path(), dir + "/" + name, ec);
    if (ec) return false;
  }
  std::ofstream(dir + "/chapters.txt") << kChapterTitles;
  std::ofstream(dir + "/quintor.en.txt") << kEnglishCaptions;
  // A stage directory that cannot be opened makes the loop empty and leaves ec set, which shows
  // only here.
  return !ec;
}

const std::vector<std::string> kCommon = {"--headless", "--press=" + std::string(kEndScene),
                                          kPacing, kPacing};

// The moments of the screenshots: the middle of four captions, while the screen stands still.
std::vector<Screenshot> ScreenshotsFor(const RecordingRun& run) {
  std::vector<Screenshot> shots;
  const std::size_t n = run.cues.size();
  // Needs at least four cues, which both callers check: the indices are then distinct (10 cues
  // give 0, 3, 6, 9), and n - 1 cannot wrap.
  for (std::size_t k : {std::size_t{0}, n / 3, 2 * n / 3, n - 1}) {
    char seconds[32];
    // The rounded text supplies both the moment and the file name: a cue from 1 to 2.5 gives 1.750
    // and shot-1.750.png. Load finds the pictures by computing the same names again.
    std::snprintf(seconds, sizeof seconds, "%.3f", (run.cues[k].start + run.cues[k].end) / 2);
    shots.push_back({std::atof(seconds), run.path("shot-" + std::string(seconds) + ".png")});
  }
  return shots;
}

// What the tests read, from the files of complete runs.
void Load(RecordingRun& run) {
  run.cues = CuesOf(ReadText(run.path("first.ru.vtt")));
  if (run.cues.size() < 4) {
    run.error = "the first run showed too few captions";
    return;
  }
  run.screenshots = ScreenshotsFor(run);
  run.sceneStarts = SceneStartsOf(ReadText(run.path("mp4.err")));
  std::error_code ec;
  const auto wavBytes = fs::file_size(run.path("lecture.wav"), ec);
  if (ec) run.error = "no lecture.wav";
  // A 44-byte header, then two bytes a sample at 44100 a second: 882044 bytes make 10 seconds.
  run.endSeconds = static_cast<double>(wavBytes - 44) / 2 / 44100;
}

std::string RecordingDir() {
  return QUINTOR_RECORDING_DIR;
}

}  // namespace

bool MakeRecordingRuns(std::string& error) {
  RecordingRun run;
  run.dir = RecordingDir();
  run.programDir = run.dir + "/mp4";
  const std::string pageDir = run.dir + "/page";
  std::error_code ec;
  // This also removes the old marker, so a remake that stops halfway is not taken for complete.
  fs::remove_all(run.dir, ec);
  fs::create_directories(run.dir + "/out", ec);
  if (!CopyProgram(run.programDir) || !CopyProgram(pageDir)) {
    error = "the program could not be copied to " + run.dir;
    return false;
  }
  std::vector<std::string> first = kCommon;
  first.push_back("--subtitles=" + run.path("first"));
  const ProgramRun learn = RunProgram(run.programDir + "/quintor", first, run.programDir);
  run.cues = CuesOf(ReadText(run.path("first.ru.vtt")));
  if (learn.exitCode != 0 || run.cues.size() < 4) {
    error = "the first run: " + learn.err;
    return false;
  }
  std::vector<std::string> mp4 = kCommon;
  for (const char* output : {"--record=lecture.mp4", "--record=lecture.gif", "--subtitles=lecture",
                             "--audio=lecture.wav"}) {
    const std::string option(output);
    const std::size_t eq = option.find('=');
    // Puts the output directory after the equals sign: --record=lecture.mp4 splits into --record=
    // and lecture.mp4.
    mp4.push_back(option.substr(0, eq + 1) + run.path(option.substr(eq + 1)));
  }
  for (const Screenshot& shot : ScreenshotsFor(run))
    mp4.push_back("--screenshot=" + std::to_string(shot.seconds) + ":" + shot.path);
  std::vector<std::string> page = kCommon;
  page.push_back("--record=" + run.path("lecture.html"));
  const pid_t mp4Child = Start(run.programDir, mp4, run.path("mp4.err"));
  const pid_t pageChild = Start(pageDir, page, run.path("page.err"));
  // Both children are waited for before either code is judged, so a failure of one does not leave
  // the other running.
  const int mp4Code = Wait(mp4Child);
  const int pageCode = Wait(pageChild);
  if (mp4Code != 0 || pageCode != 0) {
    error = "the recording runs ended with " + std::to_string(mp4Code) + " and " +
            std::to_string(pageCode) + ": " + ReadText(run.path("mp4.err")) +
            ReadText(run.path("page.err"));
    return false;
  }
  std::ofstream(run.path("complete")) << "yes\n";
  return true;
}

std::vector<std::string> FirstCaptionLines(const std::string& programDir) {
  const ProgramRun decompiled = RunProgram(programDir + "/quintor-win",
                                           {"decompile", programDir + "/quintor.win"}, programDir);
  std::istringstream in(decompiled.out);
  bool inBlock = false;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    const std::size_t first = line.find_first_not_of(' ');
    const std::string text = first == std::string::npos
                                 ? ""
                                 : line.substr(first, line.find_last_not_of(' ') - first + 1);
    if (text == "{") {
      inBlock = true;
    } else if (text == "}") {
      inBlock = false;
      // A block that held no caption lines is passed over, and the search goes on to the next.
      if (!lines.empty()) return lines;
    } else if (inBlock && !text.empty() && text[0] != '.' && text[0] != '_') {
      lines.push_back(text);
    }
  }
  return lines;
}

const RecordingRun& TheRecordingRun() {
  // Initialised once per process, so a failure is kept too: later tests see the same error instead
  // of repeating the runs.
  static const RecordingRun run = [] {
    RecordingRun made;
    made.dir = RecordingDir();
    made.programDir = made.dir + "/mp4";
    if (!fs::exists(made.path("complete")) && !MakeRecordingRuns(made.error)) return made;
    Load(made);
    return made;
  }();
  return run;
}
