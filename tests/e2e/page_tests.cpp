// The lecture page in a real browser: headless Chromium opens it from disk with
// "?selfcheck", and the page reports what it found once its video's metadata has loaded.
// Where Chromium is not installed, the test is skipped with a message. The page's own
// markup is checked without a browser.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

#include "e2e/recording_run.h"

namespace fs = std::filesystem;

namespace {

std::string ChromiumPath() {
  for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
    if (::access(path, X_OK) == 0) return path;
  return "";
}

// Runs Chromium headless on url in a process group of its own and returns the first
// "selfcheck ..." console line it logs within the time given, empty when none came.
std::string SelfCheckLine(const std::string& chromium, const std::string& url,
                          const std::string& profile, std::chrono::seconds patience) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "";
  const pid_t child = ::fork();
  if (child == 0) {
    ::setpgid(0, 0);
    ::dup2(pipeFds[1], 2);
    ::close(pipeFds[0]);
    const int none = ::open("/dev/null", O_RDWR);
    ::dup2(none, 0);
    ::dup2(none, 1);
    std::vector<std::string> args = {chromium,
                                     "--headless",
                                     "--disable-gpu",
                                     "--user-data-dir=" + profile,
                                     "--enable-logging=stderr",
                                     "--v=0",
                                     "--no-first-run",
                                     "--mute-audio"};
    if (::geteuid() == 0) args.push_back("--no-sandbox");  // Chromium refuses root otherwise
    args.push_back(url);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
  std::string log, found;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (found.empty() && std::chrono::steady_clock::now() < deadline) {
    char buffer[4096];
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    if (n > 0) {
      log.append(buffer, static_cast<std::size_t>(n));
      const std::size_t at = log.find("\"selfcheck {");
      const std::size_t end = at == std::string::npos ? at : log.find("}\"", at);
      if (end != std::string::npos) found = log.substr(at + 11, end - at - 10);
    } else if (n == 0) {
      break;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ::kill(-child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(pipeFds[0]);
  return found;
}

// A number of the page's JSON report, NaN when it is not there.
double Number(const std::string& json, const std::string& name) {
  std::smatch match;
  if (!std::regex_search(json, match, std::regex("\"" + name + "\":(-?[0-9.]+)")))
    return std::nan("");
  return std::stod(match[1]);
}

std::string Text(const std::string& json, const std::string& name) {
  std::smatch match;
  if (!std::regex_search(json, match, std::regex("\"" + name + "\":(\"[^\"]*\"|\\[[^\\]]*\\])")))
    return "";
  return match[1];
}

class PageTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(run().error, ""); }
  static const RecordingRun& run() { return TheRecordingRun(); }
  static std::string page() {
    std::ifstream in(run().path("lecture.html"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(PageTest, InChromiumTheVideoLoadsWithTracksAndChaptersAndClicksSeek) {
  const std::string chromium = ChromiumPath();
  if (chromium.empty())
    GTEST_SKIP() << "chromium is not installed: the page is not tried in a browser";
  const std::string profile = MakeTempDir("chromium");
  const std::string report =
      SelfCheckLine(chromium, "file://" + run().path("lecture.html") + "?selfcheck", profile,
                    std::chrono::seconds(60));
  fs::remove_all(profile);
  ASSERT_FALSE(report.empty()) << "the page reported nothing";
  EXPECT_EQ(Text(report, "error"), "") << report;
  EXPECT_NEAR(Number(report, "duration"), run().endSeconds, 0.1) << report;
  EXPECT_NEAR(Number(report, "aspect"), 4.0 / 3, 0.002) << report;
  EXPECT_EQ(Number(report, "textTracks"), 2) << report;
  EXPECT_EQ(Text(report, "trackLanguages"), "[\"ru\",\"en\"]") << report;
  EXPECT_EQ(Number(report, "chapters"), 14) << report;
  EXPECT_EQ(Number(report, "transcript"), static_cast<double>(run().cues.size())) << report;
  // Chapter 12 starts where the run's scene 12 started, and a click takes the video there.
  EXPECT_NEAR(Number(report, "chapter12"), run().sceneStarts.at(12)[0], 0.051) << report;
  EXPECT_NEAR(Number(report, "seekedTo"), Number(report, "chapter12"), 0.01) << report;
  EXPECT_EQ(Text(report, "currentChapter"), "\"12\"") << report;
  // A line of the transcript takes the video to its caption, and is the one highlighted.
  EXPECT_NEAR(Number(report, "line3"), run().cues[2].start, 0.001) << report;
  EXPECT_NEAR(Number(report, "line3SeekedTo"), run().cues[2].start, 0.01) << report;
  EXPECT_EQ(Number(report, "playingLine"), 3) << report;
}

TEST_F(PageTest, NeedsNothingButItsVideoBesideIt) {
  const std::string html = page();
  EXPECT_NE(html.find("<source src=\"lecture.webm\" type=\"video/webm\">"), std::string::npos);
  EXPECT_NE(html.find("poster=\"data:image/png;base64,iVBORw0KGgo"), std::string::npos);
  // No address outside the page and its video: no network, no framework.
  EXPECT_EQ(html.find("http:"), std::string::npos);
  EXPECT_EQ(html.find("https:"), std::string::npos);
  EXPECT_EQ(html.find("<link"), std::string::npos);
  EXPECT_EQ(html.find("<script src"), std::string::npos);
  // The English of the test's quintor.en.txt, escaped.
  EXPECT_NE(
      html.find("<p lang=\"en\">Welcome &amp; &lt;welcome&gt;!<br>This is the first window.</p>"),
      std::string::npos);
}

}  // namespace
