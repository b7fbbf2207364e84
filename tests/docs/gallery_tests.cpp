// The README's pictures are what this build renders at their moments, so they never go
// stale: each one listed in docs/gallery.txt is rendered again, as scripts/docs-gallery.sh
// makes it, and compared pixel by pixel.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host/test_images.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

// A picture's file name and its moment, kept as text because it goes into the --screenshot option
// unchanged.
struct Picture {
  std::string file;
  std::string when;
};

// Lines that are empty or start with "#" are skipped; in the others the first two words count and
// anything after them is ignored. If the list cannot be opened the result is empty, which the test
// treats as a failure.
std::vector<Picture> GalleryList() {
  std::vector<Picture> pictures;
  std::ifstream in(std::string(QUINTOR_SOURCE_DIR) + "/docs/gallery.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    Picture p;
    words >> p.file >> p.when;
    pictures.push_back(p);
  }
  return pictures;
}

TEST(Gallery, EveryPictureIsWhatTheBuildRendersAtItsMoment) {
  const std::vector<Picture> pictures = GalleryList();
  // With an empty list the loops below would compare nothing and the test would pass.
  ASSERT_FALSE(pictures.empty());
  const std::string dir = MakeTempDir("gallery");
  ASSERT_FALSE(dir.empty());
  // The program runs in a directory of its own, so the data files it reads are copied there. The
  // extensions are compared with their letter case.
  for (const fs::directory_entry& entry : fs::directory_iterator(StageDir())) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".win" || ext == ".CHR" || ext == ".pcx")
      fs::copy_file(entry.path(), dir + "/" + entry.path().filename().string());
  }
  std::vector<std::string> args = {"--headless"};
  // All moments go into one run, so the program plays once however many pictures are listed.
  for (const Picture& p : pictures)
    args.push_back("--screenshot=" + p.when + ":" + dir + "/" + p.file);
  const ProgramRun run = RunProgram(StageDir() + "/quintor", args, dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.file);
    // Comparing decoded pixels and sizes leaves differences in PNG compression out of account.
    RgbImage committed, rendered;
    ASSERT_TRUE(ReadPng(std::string(QUINTOR_SOURCE_DIR) + "/docs/gallery/" + p.file, committed));
    ASSERT_TRUE(ReadPng(dir + "/" + p.file, rendered));
    EXPECT_TRUE(committed.width == rendered.width && committed.height == rendered.height &&
                committed.pixels == rendered.pixels)
        << "docs/gallery/" << p.file << " is not what the build shows at " << p.when
        << ": run scripts/docs-gallery.sh and commit the pictures";
  }
  fs::remove_all(dir);
}

}  // namespace
