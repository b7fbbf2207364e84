// A run that starts at a later moment: it goes there on the virtual clock, showing and
// recording nothing, and then shows exactly what a run from the start shows there; a
// moment the run never reaches ends it with a message and no recording.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/host/test_images.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

class StartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempDir("start");
    ASSERT_FALSE(dir.empty());
    for (const fs::directory_entry& entry : fs::directory_iterator(StageDir())) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".win" || ext == ".CHR" || ext == ".pcx")
        fs::copy_file(entry.path(), dir + "/" + entry.path().filename().string());
    }
  }
  void TearDown() override { fs::remove_all(dir); }
  ProgramRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), "--headless");
    return RunProgram(StageDir() + "/quintor", args, dir);
  }
  std::string path(const std::string& name) const { return dir + "/" + name; }
  std::string dir;
};

// The first image of a GIF as 0xRRGGBB pixels.
bool FirstGifImage(const std::string& file, RgbImage& image) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
  if (!gif) return false;
  const bool ok = DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0;
  if (ok) {
    const SavedImage& first = gif->SavedImages[0];
    const ColorMapObject* map =
        first.ImageDesc.ColorMap ? first.ImageDesc.ColorMap : gif->SColorMap;
    image.width = gif->SWidth;
    image.height = gif->SHeight;
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
    for (int y = 0; y < first.ImageDesc.Height; ++y)
      for (int x = 0; x < first.ImageDesc.Width; ++x) {
        const GifColorType c = map->Colors[first.RasterBits[y * first.ImageDesc.Width + x]];
        image.pixels[static_cast<std::size_t>(y + first.ImageDesc.Top) * image.width + x +
                     first.ImageDesc.Left] =
            static_cast<std::uint32_t>(c.Red << 16 | c.Green << 8 | c.Blue);
      }
  }
  DGifCloseFile(gif, nullptr);
  return ok;
}

// The run's clock on the progress line that holds what (seconds before " s").
double ProgressSeconds(const std::string& err, const std::string& what) {
  const std::size_t at = err.find(what);
  if (at == std::string::npos) return -1;
  const std::size_t start = err.rfind(':', at) + 1;
  return std::stod(err.substr(start, at - start));
}

TEST_F(StartTest, AStartAtASceneShowsFirstWhatAWholeRunShowsThere) {
  const ProgramRun whole =
      Run({"--screenshot=scene:12:whole.png", "--screenshot=scene:14:later.png"});
  ASSERT_EQ(whole.exitCode, 0) << whole.err;
  const ProgramRun started =
      Run({"--start=scene:12", "--record=" + path("from12.gif"), "--audio=" + path("from12.wav"),
           "--screenshot=scene:14:started-later.png"});
  ASSERT_EQ(started.exitCode, 0) << started.err;
  RgbImage expected, first, later, startedLater;
  ASSERT_TRUE(ReadPng(path("whole.png"), expected));
  ASSERT_TRUE(FirstGifImage(path("from12.gif"), first));
  EXPECT_EQ(first.width, expected.width);
  EXPECT_TRUE(first.pixels == expected.pixels) << "the recording's first picture differs";
  // The run goes on as it would have.
  ASSERT_TRUE(ReadPng(path("later.png"), later));
  ASSERT_TRUE(ReadPng(path("started-later.png"), startedLater));
  EXPECT_TRUE(later.pixels == startedLater.pixels);
  // The recordings' clocks start at the start moment: the sound covers scene 12 to the end.
  const double startS = ProgressSeconds(started.err, "  scene 12/25");
  const double endS = ProgressSeconds(started.err, "  ended");
  ASSERT_GT(startS, 0) << started.err;
  const double wavS = static_cast<double>(fs::file_size(path("from12.wav")) - 44) / 88200;
  EXPECT_NEAR(wavS, endS - startS, 1.0) << started.err;
}

TEST_F(StartTest, AStartPastTheEndEndsCleanlyWithAMessageAndNoRecording) {
  std::ofstream(path("old.gif")) << "old";
  for (const char* start : {"--start=5000", "--start=scene:25+600"}) {
    SCOPED_TRACE(start);
    const ProgramRun r = Run({start, "--record=" + path("old.gif")});
    EXPECT_EQ(r.exitCode, 64) << r.err;
    EXPECT_NE(r.err.find(std::string(start) + " did not come: the run ended at"), std::string::npos)
        << r.err;
    std::ifstream in(path("old.gif"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
      EXPECT_NE(entry.path().extension(), ".part") << entry.path();
  }
}

}  // namespace
