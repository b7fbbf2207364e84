// A thousand keys a second through --press: keys the lecture has no use for change
// nothing it shows or when, and its own keys (faster, slower, skip, sound) pressed that
// fast neither crash nor stall it.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/host/test_images.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

class KeyFloodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempDir("key-flood");
    ASSERT_FALSE(dir.empty());
    for (const char* name : {"quintor.win", "LITT.CHR", "TRIP.CHR", "250gto.pcx"})
      fs::copy_file(StageDir() + "/" + name, dir + "/" + name);
  }
  void TearDown() override { fs::remove_all(dir); }
  ProgramRun run(std::vector<std::string> args) {
    args.insert(args.begin(), "--headless");
    return RunProgram(StageDir() + "/quintor", args, dir);
  }
  std::string path(const std::string& name) const { return dir + "/" + name; }
  std::string dir;
};

// count presses from scene 2 on, one a millisecond, going round keys.
std::vector<std::string> Flood(const std::vector<std::string>& keys, int count) {
  std::vector<std::string> presses;
  for (int i = 0; i < count; ++i) {
    char when[32];
    std::snprintf(when, sizeof when, "scene:2+%d.%03d", i / 1000, i % 1000);
    presses.push_back("--press=" + keys[i % keys.size()] + "@" + when);
  }
  return presses;
}

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST_F(KeyFloodTest, KeysTheLectureHasNoUseForChangeNothing) {
  const std::vector<std::string> lecture = {"--screenshot=scene:5+0.5:" + path("shot.png"),
                                            "--press=Esc@scene:6", "1", "1"};
  const ProgramRun quiet = run(lecture);
  ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
  RgbImage quietShot, floodedShot;
  ASSERT_TRUE(ReadPng(path("shot.png"), quietShot));
  const std::vector<std::string> idle = {"a",    "q",    "1",    "Enter", "Tab",  "Backspace",
                                         "Up",   "Down", "Left", "Right", "Home", "End",
                                         "PgUp", "PgDn", "Ins",  "Del",   "F1",   "F10"};
  const ProgramRun flooded = run(With(lecture, Flood(idle, 1000)));
  EXPECT_EQ(flooded.exitCode, 0) << flooded.err;
  EXPECT_EQ(flooded.err, quiet.err);  // every scene started at the same moment
  ASSERT_TRUE(ReadPng(path("shot.png"), floodedShot));
  EXPECT_TRUE(floodedShot.pixels == quietShot.pixels);
}

// Pressed a thousand times, each control key keeps its meaning to the end: the run ends
// with 0, by the Esc that follows or at the end of the lecture, never by its time limit.
TEST_F(KeyFloodTest, ItsOwnKeysPressedAThousandTimesNeitherCrashNorStallIt) {
  struct Case {
    std::vector<std::string> keys;
    bool escAfter;
  };
  const Case cases[] = {
      {{"-"}, true},                      // slower and slower: every wait wraps, glides grow
      {{"+"}, false},                     // as fast as it goes, to the end of the lecture
      {{"+", "-", "Space", "s"}, false},  // faster and back, skips, sound off and on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.front() + " x" + std::to_string(c.keys.size()));
    std::vector<std::string> args = With({"--time-limit=3600"}, Flood(c.keys, 1000));
    if (c.escAfter) args.push_back("--press=Esc@scene:2+5");
    args.push_back("1");
    args.push_back("1");
    const ProgramRun r = run(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.escAfter ? "scene  2/25" : "scene 25/25"), std::string::npos) << r.err;
  }
}

}  // namespace
