// How a run ends when the world around it does: a stop signal in the middle of a scene with
// every kind of recording open, a working directory the program may not write to, and a
// small disk that fills up under the frames or under the recordings. Every recording that
// is kept is read back by the libraries of its format; nothing half-written is left under
// its name, and no swap file is left behind.

#include <fcntl.h>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/host/test_images.h"
#include "platform/host/video_probe.h"
#include "support/running_program.h"
#include "support/test_mounts.h"

namespace fs = std::filesystem;

namespace {

constexpr int kOutputFailed = 73;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The number of pictures giflib reads from the file, -1 when it cannot read it whole.
int GifPictures(const std::string& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) return -1;
  const int pictures = DGifSlurp(gif) == GIF_OK ? gif->ImageCount : -1;
  DGifCloseFile(gif, &error);
  return pictures;
}

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return v;
}

// Seconds of sound in a WAV file whose header counts exactly the bytes it holds; -1 else.
double WavSeconds(const std::string& path) {
  const std::string wav = ReadFile(path);
  if (wav.size() < 44 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 4, "WAVE") != 0 ||
      wav.compare(36, 4, "data") != 0 || Le32(wav, 4) != wav.size() - 8 ||
      Le32(wav, 40) != wav.size() - 44)
    return -1;
  return static_cast<double>(wav.size() - 44) / 2 / 44100;
}

// A video that FFmpeg opens, with a picture and a sound stream and its last picture.
void ExpectCompleteVideo(const std::string& path) {
  SCOPED_TRACE(path);
  VideoProbe probe;
  std::string error;
  ASSERT_TRUE(probe.open(path, error)) << error;
  int video = 0, audio = 0;
  for (const ProbedStream& s : probe.streams()) {
    video += s.type == AVMEDIA_TYPE_VIDEO && !s.attached ? 1 : 0;
    audio += s.type == AVMEDIA_TYPE_AUDIO ? 1 : 0;
  }
  EXPECT_EQ(video, 1);
  EXPECT_EQ(audio, 1);
  EXPECT_GT(probe.duration(), 0.5);
  std::vector<BlockColor> picture;
  EXPECT_TRUE(probe.pictureAt(probe.duration() - 0.05, picture, error)) << error;
  EXPECT_EQ(picture.size(), 640u * 350u);
}

class RunEndsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempDir("run-ends");
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override {
    mounts.reset();  // unmounted before the directory is removed
    fs::remove_all(dir);
  }
  // The lecture's files, copied into a directory of the test.
  void stageLecture(const std::string& where) const {
    for (const char* name : {"quintor.win", "LITT.CHR", "TRIP.CHR", "250gto.pcx"})
      fs::copy_file(StageDir() + "/" + name, where + "/" + name);
  }
  std::string path(const std::string& name) const { return dir + "/" + name; }
  // The names in a directory with one of the extensions.
  static std::vector<std::string> Named(const std::string& where,
                                        std::initializer_list<const char*> extensions) {
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(where))
      for (const char* extension : extensions)
        if (entry.path().extension() == extension) found.push_back(entry.path().filename());
    std::sort(found.begin(), found.end());
    return found;
  }
  ProgramRun run(const std::vector<std::string>& args, const std::string& workingDir) {
    std::vector<std::string> all = {"--headless"};
    all.insert(all.end(), args.begin(), args.end());
    return RunningProgram(StageDir() + "/quintor", all, {.workingDir = workingDir}).wait();
  }

  std::string dir;
  std::unique_ptr<TestMount> mounts = std::make_unique<TestMount>();
};

// --- stop signals ---

// Every kind of output the host writes, into dir.
std::vector<std::string> EveryOutput(const std::string& dir) {
  return {"--record=" + dir + "/run.gif",
          "--record=" + dir + "/run.mp4",
          "--record=" + dir + "/run.webm",
          "--record=" + dir + "/page.html",
          "--audio=" + dir + "/run.wav",
          "--subtitles=" + dir + "/run",
          "--screenshot=scene:3+0.2:" + dir + "/shot.png"};
}

void ExpectEveryOutputComplete(const std::string& dir) {
  EXPECT_GE(GifPictures(dir + "/run.gif"), 2);
  ExpectCompleteVideo(dir + "/run.mp4");
  ExpectCompleteVideo(dir + "/run.webm");
  ExpectCompleteVideo(dir + "/page.webm");
  EXPECT_NE(ReadFile(dir + "/page.html").find("page.webm"), std::string::npos);
  EXPECT_GT(WavSeconds(dir + "/run.wav"), 0.5);
  RgbImage shot;
  EXPECT_TRUE(ReadPng(dir + "/shot.png", shot));
  EXPECT_EQ(shot.width, 640);
  for (const char* vtt : {"/run.ru.vtt", "/run.en.vtt"})
    EXPECT_EQ(ReadFile(dir + vtt).rfind("WEBVTT", 0), 0u) << vtt;
}

// Waits up to ten seconds for a file to appear.
void AwaitFile(const std::string& path) {
  for (int i = 0; i < 1000 && !fs::exists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Played on the real clock from scene 3, signalled most of a second after its screenshot
// (once, or twice in a row: the second ends the run at once, still through the exit
// procedures).
ProgramRun SignalInScene3(const std::string& dir, int signal, int times) {
  const std::string out = dir + "/out";
  fs::create_directory(out);
  std::vector<std::string> args = {"--realtime", "--start=scene:3"};
  for (const std::string& output : EveryOutput(out)) args.push_back(output);
  RunningProgram lecture(StageDir() + "/quintor", args, {.workingDir = dir});
  AwaitFile(out + "/shot.png");
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  for (int i = 0; i < times; ++i) lecture.signal(signal);
  return lecture.wait();
}

TEST_F(RunEndsTest, AStopSignalInASceneCompletesEveryRecordingAndLeavesNoSwapFile) {
  stageLecture(dir);
  struct Case {
    int signal;
    int times;
  };
  for (const Case c :
       {Case{SIGTERM, 1}, Case{SIGINT, 1}, Case{SIGHUP, 1}, Case{SIGQUIT, 1}, Case{SIGTERM, 2}}) {
    SCOPED_TRACE(::testing::Message() << "signal " << c.signal << " x" << c.times);
    const ProgramRun r = SignalInScene3(dir, c.signal, c.times);
    EXPECT_EQ(r.exitCode, 128 + c.signal) << r.err;
    EXPECT_NE(r.err.find("scene  3/25"), std::string::npos) << r.err;
    ExpectEveryOutputComplete(dir + "/out");
    EXPECT_TRUE(Named(dir + "/out", {".part"}).empty());
    EXPECT_TRUE(Named(dir, {".ptr", ".PTR"}).empty());
    fs::remove_all(dir + "/out");
  }
}

// Signalled while it still runs ahead to its start: nothing was shown, so nothing is
// recorded, the old files stay, and the message says what ended it.
TEST_F(RunEndsTest, AStopSignalBeforeTheStartMomentKeepsTheOldRecordings) {
  stageLecture(dir);
  for (const char* name : {"run.gif", "run.mp4", "run.wav"}) std::ofstream(path(name)) << "old";
  RunningProgram lecture(StageDir() + "/quintor",
                         {"--realtime", "--start=scene:24", "--record=" + path("run.gif"),
                          "--record=" + path("run.mp4"), "--audio=" + path("run.wav")},
                         {.workingDir = dir});
  ASSERT_TRUE(AwaitTemporaryOutput(dir));
  lecture.signal(SIGTERM);
  const ProgramRun r = lecture.wait();
  EXPECT_EQ(r.exitCode, 128 + SIGTERM) << r.err;
  EXPECT_NE(r.err.find("--start=scene:24 did not come: the run was ended by signal 15 at"),
            std::string::npos)
      << r.err;
  for (const char* name : {"run.gif", "run.mp4", "run.wav"}) EXPECT_EQ(ReadFile(path(name)), "old");
  EXPECT_TRUE(Named(dir, {".part", ".ptr", ".PTR"}).empty())
      << ::testing::PrintToString(Named(dir, {".part", ".ptr", ".PTR"})) << r.err;
}

// Its messages going to a pipe whose reader has gone (quintor ... 2>&1 | head -1): the
// broken pipe ends the run as a stop signal does, with the recording complete.
TEST_F(RunEndsTest, AClosedPipeForItsMessagesEndsTheRunWithTheRecordingComplete) {
  stageLecture(dir);
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    ::signal(SIGPIPE, SIG_DFL);  // as from a shell, whatever the test inherited
    ::dup2(pipeEnds[1], 2);
    const int none = ::open("/dev/null", O_RDWR);
    ::dup2(none, 0);
    ::dup2(none, 1);
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    const std::string quintor = StageDir() + "/quintor", record = "--record=" + path("run.gif");
    ::execl(quintor.c_str(), quintor.c_str(), "--headless", record.c_str(), "1", "1", nullptr);
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  char first[16];
  EXPECT_GT(::read(pipeEnds[0], first, sizeof first), 0);  // the first progress line
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGPIPE);
  EXPECT_GE(GifPictures(path("run.gif")), 1);
  EXPECT_TRUE(Named(dir, {".part"}).empty());
}

// --- a working directory that cannot be written ---

// The first frame the lecture makes cannot be created: the program ends with that I/O
// error, and the recording made elsewhere is complete.
TEST_F(RunEndsTest, AReadOnlyWorkingDirectoryEndsTheRunWithAccessDenied) {
  const std::string lecture = path("lecture"), out = path("out");
  fs::create_directories(lecture);
  fs::create_directories(out);
  stageLecture(lecture);
  std::string why;
  if (!mounts->makeReadOnly(lecture, why)) GTEST_SKIP() << why;
  const ProgramRun r = run({"--record=" + out + "/run.gif", "1", "1"}, lecture);
  EXPECT_EQ(r.exitCode, 5) << r.err;
  EXPECT_EQ(r.out, "Runtime error 5.\n");
  EXPECT_NE(r.err.find("scene  1/25"), std::string::npos) << r.err;
  EXPECT_GE(GifPictures(out + "/run.gif"), 2);
  EXPECT_EQ(Named(out, {".gif", ".part"}), std::vector<std::string>{"run.gif"});
}

// --- a small disk that fills up ---

class FullDiskTest : public RunEndsTest {
 protected:
  // A full 64 KiB filesystem at path("disk"), holding the lecture's files when asked.
  void SetUp() override {
    RunEndsTest::SetUp();
    disk = path("disk");
    fs::create_directory(disk);
    std::string why;
    if (!mounts->mountSmall(disk, 64 * 1024, why)) GTEST_SKIP() << why;
  }
  std::string disk;
};

// The frame the lecture writes in scene 1 does not fit: the run ends with the disk write
// error, as any I/O error it does not test, and says so; the recording elsewhere is kept.
TEST_F(FullDiskTest, AFrameThatDoesNotFitEndsTheRunWithTheDiskWriteError) {
  stageLecture(disk);
  FillFilesystem(disk);
  const std::string out = path("out");
  fs::create_directory(out);
  const ProgramRun r = run({"--record=" + out + "/run.gif", "1", "1"}, disk);
  EXPECT_EQ(r.exitCode, 101) << r.err;
  EXPECT_EQ(r.out, "Runtime error 101.\n");
  EXPECT_NE(r.err.find("ended with exit code 101"), std::string::npos) << r.err;
  EXPECT_GE(GifPictures(out + "/run.gif"), 2);
  EXPECT_TRUE(Named(disk, {".ptr", ".PTR", ".part"}).empty());
}

// Each recording that cannot be completed on the full disk fails alone with the reason and
// ends the run with 73; the old file of its name stays as it was, nothing else is left.
TEST_F(FullDiskTest, ARecordingOnAFullDiskFailsAndKeepsTheOldFile) {
  stageLecture(dir);
  const char* outputs[] = {"--record=run.gif",
                           "--record=run.mp4",
                           "--record=run.webm",
                           "--audio=run.wav",
                           "--screenshot=scene:1:run.png",
                           "--subtitles=run"};
  for (const char* output : outputs) {
    SCOPED_TRACE(output);
    std::string option = output, name = option.substr(option.rfind(':') + 1);
    name = name.substr(name.find('=') + 1);
    const std::string kept = option.starts_with("--subtitles") ? name + ".ru.vtt" : name;
    std::ofstream(disk + "/" + kept) << "old";
    FillFilesystem(disk);
    const std::string at = option.substr(0, option.size() - name.size()) + disk + "/" + name;
    const ProgramRun r = run({at, "--press=Esc@scene:1+1", "1", "1"}, dir);
    EXPECT_EQ(r.exitCode, kOutputFailed) << r.err;
    EXPECT_NE(r.err.find(disk + "/" + name), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(disk + "/" + kept), "old");
    fs::remove(disk + "/filler");
    EXPECT_EQ(Named(disk, {".gif", ".mp4", ".webm", ".wav", ".png", ".vtt", ".part"}),
              std::vector<std::string>{kept});
    fs::remove(disk + "/" + kept);
  }
}

}  // namespace
