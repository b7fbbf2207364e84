// One run's host side, in process: what the run's end reports and the exit code it gives
// when an output fails while the program plays.

#include <gtest/gtest.h>

#include <filesystem>

#include "host/host_session.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

TEST(HostSession, AScreenshotThatFailsDuringTheRunTurnsSuccessInto73AndTheLastLineSaysSo) {
  const std::string dir = MakeTempDir("host-session");
  ASSERT_FALSE(dir.empty());
  fs::create_directory(dir + "/shots");
  HostOptions options;
  std::string error;
  const LectureShape shape{{"scene_one", "scene_two"}};
  ASSERT_TRUE(ParseHostOptions({"--headless", "--screenshot=0.05:" + dir + "/shots/a.png",
                                "--screenshot=0.1:" + dir + "/b.png"},
                               shape.sceneCount(), options, error))
      << error;
  Machine machine(HostSession::MachineOptionsFor(options));
  StopSignals stopSignals;
  HostSession::Kept kept;
  HostSession session(options, shape, stopSignals, kept);
  ASSERT_TRUE(session.attach(machine, error)) << error;
  fs::remove(dir + "/shots");  // the directory goes away after the check
  machine.delayMs(200);
  ::testing::internal::CaptureStderr();
  const int code = session.finish({});
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 73);
  EXPECT_NE(err.find("--screenshot=0.05:" + dir + "/shots/a.png: "), std::string::npos) << err;
  EXPECT_NE(err.find("ended with exit code 73\n"), std::string::npos) << err;
  EXPECT_TRUE(fs::exists(dir + "/b.png"));
  fs::remove_all(dir);
}

}  // namespace
