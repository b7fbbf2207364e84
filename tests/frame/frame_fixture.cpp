/*
 * Brings a simulated machine to a ready graphics state before each test, gives the tests helpers
 * to write, play and inspect frames, and removes the host directory afterwards. SetUp resets the
 * program, then starts the drive, the graphics mode, the fonts and the editor's records in turn,
 * and an ASSERT that fails ends it there. WriteFrame and PlayFile both assign a name and close the
 * file when done, so a test can write, play and compare the host file in any mix.
 */
#include "frame/frame_fixture.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "dos/dos_drives.h"
#include "ega/ega.h"
#include "fonts/font_loader.h"
#include "fonts/font_math.h"
#include "frame/chrome/status_bar.h"
#include "frame/format/frame_file.h"
#include "frame/format/frame_records.h"
#include "frame/frame_player.h"
#include "frame/model/editor_records.h"
#include "frame/model/view_transform.h"
#include "graph/graph.h"
#include "scenes/scenes_reset.h"

void FrameTest::SetUp() {
  ResetProgram();
  // mkdtemp rewrites the X characters in place, so this has to be a writable array.
  char pattern[] = "/tmp/quintor-frame-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  hostDir = pattern;
  std::string error;
  ASSERT_TRUE(DosInit(hostDir.string(), hostDir.string(), &error)) << error;
  std::int16_t driver = EGA, mode = EGAHi;
  InitGraph(driver, mode, "");
  ASSERT_EQ(GraphResult(), grOk);
  initFontTables();
  loadFont("DEFAULT.CHR");
  InstallEditorPointerHooks();
  CreateEditorRecords();
}

void FrameTest::TearDown() {
  ResetProgram();
  std::filesystem::remove_all(hostDir);
}

void FrameTest::WriteFrame(const std::function<void()>& records, const std::string& name) {
  assignFrame(name);
  createFrame();
  writeHeader();
  records();
  closeFrame();
}

void FrameTest::PlayFile(std::int16_t undoCount, bool animate, bool paced, bool keep,
                         const std::string& name) {
  assignFrame(name);
  openFrame();
  playFrame(undoCount, animate, paced, keep);
  closeFrame();
}

std::vector<std::uint8_t> FrameTest::HostFile(const std::string& name) const {
  std::ifstream in(HostPath(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void FrameTest::WriteHostFile(const std::string& name,
                              const std::vector<std::uint8_t>& bytes) const {
  std::ofstream out(HostPath(name), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

int FrameTest::Pixel(int x, int y, int page) {
  // Eight pixels share a byte, leftmost in bit 7: x = 13 is byte 1 of its row, bit 2. Plane p
  // supplies bit p of the colour.
  const int offset = Ega::kPageOffset[page] + y * Ega::kBytesPerRow + x / 8;
  int colour = 0;
  for (int p = 0; p < 4; ++p) colour |= ((machine.ega().plane(p)[offset] >> (7 - x % 8)) & 1) << p;
  return colour;
}

int FrameTest::CountPixels(int x1, int y1, int x2, int y2, int colour, int page) {
  int count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      const int c = Pixel(x, y, page);
      // The bounds are inclusive, and a negative colour counts lit pixels of whatever colour.
      if (colour < 0 ? c != 0 : c == colour) ++count;
    }
  return count;
}

std::vector<std::uint8_t> FrameTest::PageBytes(int page) {
  std::vector<std::uint8_t> bytes;
  for (int p = 0; p < 4; ++p) {
    const std::uint8_t* from = machine.ega().plane(p) + Ega::kPageOffset[page];
    bytes.insert(bytes.end(), from, from + Ega::kPageBytes);
  }
  return bytes;
}
