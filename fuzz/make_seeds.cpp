// quintor-fuzz-seeds: the seed inputs of the fuzz targets, made with the program's own
// writers.
//   quintor-fuzz-seeds frames DIR           frames written through the frame record writers
//   quintor-fuzz-seeds sections FILE.win DIR   a window-script file and each of its sections
//   quintor-fuzz-seeds command-lines DIR    host command lines, arguments split by zero bytes
//   quintor-fuzz-seeds pictures DIR         PCX pictures written by the picture tool's writer
//   quintor-fuzz-seeds music DIR            music files written by the music file writer

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dos/dos_drives.h"
#include "frame/format/edge_bitmap.h"
#include "frame/format/frame_file.h"
#include "frame/format/frame_records.h"
#include "frame/model/view_transform.h"
#include "machine/machine.h"
#include "media/music_file.h"
#include "media/pcx_format.h"
#include "pcx_writer.h"
#include "winscript/window_items.h"

namespace fs = std::filesystem;

namespace {

// An existing file of that name is replaced, because the stream truncates on opening. Binary mode
// keeps the bytes exactly as given, with no line-end translation.
void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// --- frames ---

struct FrameSeed {
  // Becomes the file's name once ".mgm" is added, and MakeFrames also compares it with "big" to
  // leave that seed out of zoomed.mgm.
  const char* name;
  // Called between writeHeader and closeFrame, so it must only append records. All but "big" run a
  // second time for zoomed.mgm, so a seed has to set up whatever it depends on itself.
  std::function<void()> records;
};

const ObjectHead kHead{1.0, 120, 80, 24};

void Cube() {
  const Point3D points[] = {{100, 100, 0},  {160, 100, 0},  {160, 160, 0},  {100, 160, 0},
                            {100, 100, 60}, {160, 100, 60}, {160, 160, 60}, {100, 160, 60}};
  // Edges are collected outside this function and writeObject3D is handed only the points, so
  // edges set for an earlier object must be cleared first.
  clearEdges();
  // Edges name points from 1, while the array starts at 0: points 1 to 4 are the face at z 0 and 5
  // to 8 the face at z 60. Each turn adds one edge of either face and the upright between them.
  // The remainder closes the faces: i = 3 gives 4-1, 8-5 and 4-8, twelve edges in all.
  for (int i = 0; i < 4; ++i) {
    setEdge(i + 1, (i + 1) % 4 + 1);
    setEdge(i + 5, (i + 1) % 4 + 5);
    setEdge(i + 1, i + 5);
  }
  writeObject3D(points, 8);
}

// The most points an object may have: a ring, each point joined to the next and to point 1.
void BigObject() {
  std::vector<Point3D> points;
  clearEdges();
  for (int i = 0; i < kMaxPoints; ++i) {
    const double a = i * 2 * 3.14159265358979 / kMaxPoints;
    // The casts cut the fraction off and are required, since braces refuse a narrowing conversion.
    // X stays within 180 to 420, y within 50 to 250 and z within 0 to 39.
    points.push_back({static_cast<std::int16_t>(300 + 120 * std::cos(a)),
                      static_cast<std::int16_t>(150 + 100 * std::sin(a)),
                      static_cast<std::int16_t>(i % 40)});
    // Here i is the number of the previous point, as points count from 1: i = 1 sets edge 1-2.
    if (i > 0) setEdge(i, i + 1);
    // Starts at i = 2, because at i = 1 this would be edge 1-2 again. The last turn joins point
    // kMaxPoints to point 1, which also closes the ring.
    if (i > 1) setEdge(1, i + 1);
  }
  writeObject3D(points.data(), kMaxPoints);
}

// Every character of the code page in each stroked font, at several heights.
void AllFonts() {
  const char* const fonts[] = {"TRIP", "LITT", "SANS", "GOTH", "SCRI",
                               "SIMP", "TSCR", "LCOM", "EURO"};
  const double heights[] = {20.0, 4.0, -15.0, 300.0};
  int row = 0;
  for (const char* font : fonts) {
    writeRecFont(font);
    // Nine fonts share four heights in turn: TRIP gets 20, LITT 4, SANS -15, GOTH 300, SCRI 20
    // again, and so on.
    writeRecTextSize(heights[row % 4]);
    // Codes run 1, 4, 7 up to 253, which makes 85 characters a font. Code 0 is not written. X
    // reaches 506 and the last font's row lies at y 244.
    for (int c = 1; c < 256; c += 3) {
      writeRecChar(static_cast<std::uint8_t>(c), static_cast<std::int16_t>(c * 2),
                   static_cast<std::int16_t>(20 + 28 * row));
    }
    ++row;
  }
}

// Built on the first call and returned by reference afterwards, so both loops of MakeFrames walk
// the same list.
const std::vector<FrameSeed>& FrameSeeds() {
  static const std::vector<FrameSeed> seeds = {
      {"empty", [] {}},
      {"state",
       [] {
         writeRecColor(4);
         writeRecBackground(0);
         writeRecBackground(3);
         writeRecFillPattern(7);
         writeRecLineStyle(2, 3);
         writeRecBrushWidth(5);
         writeRecSectors(12);
         writeRecDelay(100);
         writeRecPauseMode(1);
       }},
      {"text",
       [] {
         writeRecFont("TRIP.CHR");
         writeRecTextSize(30.0);
         // The place comes from the character code, not from its position in the text: "F" is 70,
         // 70 % 8 is 6, so x is 220. Characters with equal remainders land on each other, as "m"
         // and "e" do at x 200.
         for (const char c : std::string("Frame 1"))
           writeRecChar(static_cast<std::uint8_t>(c), 100 + 20 * (c % 8), 120);
         // The font is named here in small letters without an extension, above in capitals with
         // one, so both spellings occur in one frame.
         writeRecFont("litt");
         writeRecTextSize(8.5);
         writeRecChar(0x8F, 300, 200);
       }},
      {"quads",
       [] {
         const std::int16_t quad[8] = {100, 100, 300, 110, 290, 220, 90, 200};
         writeRecColor(2);
         writeRecFillPattern(3);
         writeRecFillQuad(quad);
         // Lies wholly inside the filled quad, so the erase has something drawn to work on.
         const std::int16_t inner[8] = {150, 140, 200, 140, 200, 180, 150, 180};
         writeRecEraseQuad(inner);
       }},
      {"blocks",
       [] {
         const std::int16_t quad[8] = {100, 100, 200, 100, 200, 160, 100, 160};
         writeRecColor(12);
         writeRecFillQuad(quad);
         // The block steps build on each other: the rectangle moved is the one just filled, and
         // the rotation and first drag take the same 100 by 60 size at 300,150. The point 350,180
         // is the centre of that rectangle.
         writeRecMoveBlock(100, 100, 200, 160, 300, 150);
         writeRecRotateBlock(300, 150, 400, 210, 350, 180, 30.0);
         const std::int16_t path[] = {310, 160, 320, 170, 330, 175};
         writeRecDragBlock(1, 300, 150, 400, 210, path);
         // A drag with an empty path, the boundary case beside the three-point path above.
         writeRecDragBlock(0, 0, 0, 20, 20, {});
       }},
      {"flood",
       [] {
         const std::int16_t quad[8] = {200, 100, 300, 100, 300, 200, 200, 200};
         writeRecColor(15);
         writeRecLineStyle(1, 1);
         writeRecEraseQuad(quad);
         writeRecColor(5);
         // Starts at the centre of the quad, and its last number, 15, matches the colour set
         // before the quad was written.
         writeRecFloodFill(250, 150, 15);
       }},
      {"cube",
       [] {
         writeRecColor(14);
         Cube();
         Transform3D t;
         t.objectNumber = 1;
         t.dx = 40;
         t.rotY = 0.5;
         t.scaleX = t.scaleY = t.scaleZ = 1.5;
         // The point 130, 130, 30 is the centre of the cube, whose sides run from 100 to 160 and
         // from 0 to 60.
         t.cx = 130;
         t.cy = 130;
         t.cz = 30;
         t.steps = 4;
         writeRecTransform3D(t);
         Cube();
       }},
      {"big", BigObject},
      {"fonts", AllFonts},
      {"objects",
       [] {
         writeRecTransitionWindow(100, 60, 180, 120, "KADR1.MGM");
         const std::int16_t values[4] = {1, 2, 3, 4};
         writeRecActiveWindow(kHead, values, "dir");
         writeRecSpeaker({1.0, 220, 80, 24}, "SOUND.ZVK");
         writeRecMusic({2.0, 260, 80, 24}, "CHISH.MS");
         writeRecFunctionWindow({1.0, 300, 80, 24});
         const std::string names[] = {"sin", "cos(x)"};
         // The first function window is followed by a block of two names and the second by none,
         // so both arrangements occur.
         writeNameBlock(names, 2);
         writeRecFunctionWindow({0.5, 340, 80, 24});
         writeRecPictureRef(400, 100, "250GTO.PCX");
       }},
  };
  return seeds;
}

int MakeFrames(const fs::path& dir) {
  fs::create_directories(dir);
  Machine machine;
  std::string error;
  // DIR serves as both drive C: and the working directory, so the bare names given to assignFrame
  // below end up in it.
  if (!DosInit(dir.string(), dir.string(), &error)) {
    std::fprintf(stderr, "quintor-fuzz-seeds: %s\n", error.c_str());
    return 1;
  }
  for (const FrameSeed& seed : FrameSeeds()) {
    const std::string name = std::string(seed.name) + ".mgm";
    // The order matters: the name is assigned before the file is created, the header comes before
    // any record, and the file is closed before the next name is assigned.
    assignFrame(name);
    createFrame();
    writeHeader();
    seed.records();
    closeFrame();
  }
  // The same drawing under another view: scale, origin and projection in the header.
  view.scale = 2.5;
  // The view is shared state and writeHeader takes no arguments, so these values must be set
  // before it is called. They are set after the loop so that the separate frames keep the starting
  // view.
  view.originX = -40;
  view.originY = 25;
  setProjectionAngle(45);
  setProjectionDepth(0.5);
  assignFrame("zoomed.mgm");
  createFrame();
  writeHeader();
  // The largest object stays out, so that the frame fits the fuzzer's 16 KiB.
  for (const FrameSeed& seed : FrameSeeds())
    if (std::string_view(seed.name) != "big") seed.records();
  closeFrame();
  return 0;
}

// --- window scripts ---

int MakeSections(const fs::path& file, const fs::path& dir) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  // A file that cannot be opened also reads as no bytes, so this one test covers a missing file
  // and an empty one.
  if (bytes.empty()) {
    std::fprintf(stderr, "quintor-fuzz-seeds: %s: no window script\n", file.string().c_str());
    return 1;
  }
  fs::create_directories(dir);
  WriteBytes(dir / "lecture.win", bytes);
  // Every section up to and including its closing ";" item.
  std::vector<std::string> section;
  int number = 0;
  // Items A, ;1, B, ;2, C give section1.win with A and ;1, section2.win with B and ;2, and
  // last-section.win with C. The loop may read from the temporary result because naming its data
  // member directly keeps the whole result alive.
  for (const std::string& item : ReadWindowItems(bytes).items) {
    section.push_back(item);
    if (!item.starts_with(";")) continue;
    WriteBytes(dir / ("section" + std::to_string(++number) + ".win"), WriteWindowItems(section));
    section.clear();
  }
  // Items after the last ";" have no closing item and would otherwise be dropped.
  if (!section.empty()) WriteBytes(dir / "last-section.win", WriteWindowItems(section));
  return 0;
}

// --- host command lines ---

int MakeCommandLines(const fs::path& dir) {
  const std::vector<std::vector<std::string>> lines = {
      {},
      {"/?"},
      {"--help"},
      {"--headless", "20", "500"},
      {"--headless", "--record=lecture.gif", "--audio=lecture.wav", "--screenshot=30:editor.png"},
      {"--realtime", "--press=Esc@scene:3+1.5", "--press=+@2", "--press=Ы@scene:25"},
      {"--press=@@0.25", "--press=PgDn@scene:1", "--press=F10@10", "--press=PrtSc@1"},
      {"--screenshot=scene:4+0.5:shot.png", "--seed=4294967295", "--drive=C:/tmp"},
      {"--time-limit=600", "--mute", "--unknown", "7"},
      {"--press=Esc", "--screenshot=1:", "--seed=-1", "--time-limit=0"},
      {"--start=scene:12+2.5", "--record=a.mp4", "--record=b.webm", "--record=c.html",
       "--subtitles=lecture"},
      {"--start=0", "--record=a.gif", "--record=a.gif", "--fullscreen"},
      {"--press=Space@scene:25+9999999", "--press=Enter@0", "--press=Tab@1e3",
       "--press=Backspace@.5", "--press=Up@scene:0", "--press=ё@scene:26"},
      {"--press=Down@1", "--press=Left@1", "--press=Right@1", "--press=Home@1", "--press=End@1",
       "--press=PgUp@1", "--press=Ins@1", "--press=Del@1", "--press=F1@1"},
      {"--screenshot=scene:7:a.png", "--screenshot=scene:25+0.001:b.png",
       "--screenshot=10000000:c.png", "--screenshot=-1:d.png"},
  };
  fs::create_directories(dir);
  int number = 0;
  for (const std::vector<std::string>& line : lines) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < line.size(); ++i) {
      // Zeros go between arguments only. The host options target begins a new argument at each
      // zero, so one at the end would add an empty argument. The first line, with no arguments,
      // becomes an empty file, which that target reads as an empty list.
      if (i > 0) bytes.push_back(0);
      bytes.insert(bytes.end(), line[i].begin(), line[i].end());
    }
    WriteBytes(dir / ("line" + std::to_string(++number)), bytes);
  }
  return 0;
}

// --- pictures ---

IndexedPicture Stripes(int width, int height) {
  // Pixels are stored row by row. Each colour is three pixels wide and a row starts one colour
  // later than the row above: row 0 begins 0 0 0 1 1 1, row 1 begins 1 1 1 2 2 2, and after 15
  // comes 0.
  IndexedPicture picture{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.colours.push_back(static_cast<std::uint8_t>((x / 3 + y) % 16));
  return picture;
}

// The header of a written picture changed to another kind of picture: the same scan lines
// then read as a monochrome one (one plane) or one of 8 bits a pixel.
std::vector<std::uint8_t> Marked(std::vector<std::uint8_t> bytes, std::uint8_t bitsPerPixel,
                                 std::uint8_t planes) {
  // The bytes are a copy, so the caller's picture can be marked again in another way. They must
  // already hold a whole header.
  bytes[pcx_offset::kBitsPerPixel] = bitsPerPixel;
  bytes[pcx_offset::kPlanes] = planes;
  return bytes;
}

int MakePictures(const fs::path& dir) {
  fs::create_directories(dir);
  WriteBytes(dir / "dot.pcx", encodePcx16(Stripes(1, 1)));
  WriteBytes(dir / "byte.pcx", encodePcx16(Stripes(8, 2)));
  // At one bit a pixel, 8 pixels fill a byte exactly and the ninth needs another, so this width
  // leaves a partly used byte.
  WriteBytes(dir / "odd.pcx", encodePcx16(Stripes(9, 3)));
  WriteBytes(dir / "block.pcx", encodePcx16(Stripes(100, 40)));
  WriteBytes(dir / "screen-wide.pcx", encodePcx16(Stripes(640, 3)));
  // Wider than the reader's row image keeps.
  WriteBytes(dir / "too-wide.pcx", encodePcx16(Stripes(2000, 2)));
  WriteBytes(dir / "tall.pcx", encodePcx16(Stripes(2, 400)));
  const std::vector<std::uint8_t> block = encodePcx16(Stripes(40, 12));
  WriteBytes(dir / "monochrome.pcx", Marked(block, 1, 1));
  WriteBytes(dir / "256-colours.pcx", Marked(block, 8, 1));
  // Keeps the header and 30 bytes after it, while the header still announces 40 by 12 pixels. The
  // block must be at least that long, or the range would run past its end.
  WriteBytes(dir / "cut-short.pcx", {block.begin(), block.begin() + kPcxHeaderBytes + 30});
  return 0;
}

// --- music ---

int MakeMusic(const fs::path& dir) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"melody.ms", "O2 E8 C8 E8 C8 F8 E8 D4 < G8 G8 G8 A16 B16 > C8 C8 C8"},
      {"notes.ms", "t200 l16 ms cdefgab > c# d- e. p8 ml a4.. mn b#2 c-"},
      {"octaves.ms", "O0 C O6 C > C O7 D < < < < < < < E T255 L64 F"},
      {"tones.ms", "Z440,100 Z880X Z19,5 Z32767,1 Z1"},
      {"zeroes.ms", "L0 C T0 D T120 L4 0 E"},
      {"errors.ms", "C D L"},
      {"overflow.ms", "T99999 C"},
      {"empty.ms", ""},
      {"longest.ms", std::string(255, 'C')},
  };
  fs::create_directories(dir);
  Machine machine;
  std::string error;
  // Maps DIR as drive C:, since saveMusicFile is given bare names. WriteBytes takes a host path
  // and so names DIR itself.
  if (!DosInit(dir.string(), dir.string(), &error)) {
    std::fprintf(stderr, "quintor-fuzz-seeds: %s\n", error.c_str());
    return 1;
  }
  for (const auto& [name, playString] : files) {
    // Zero means the file was written; any other status ends the run with exit code 1.
    if (saveMusicFile(name, playString) == 0) continue;
    std::fprintf(stderr, "quintor-fuzz-seeds: %s cannot be written\n", name.c_str());
    return 1;
  }
  // Shorter than a record: nothing is read.
  WriteBytes(dir / "short.ms", {3, 'C', 'D', 'E'});
  return 0;
}

int Usage() {
  std::fputs(
      "usage: quintor-fuzz-seeds frames DIR\n"
      "       quintor-fuzz-seeds sections FILE.win DIR\n"
      "       quintor-fuzz-seeds command-lines DIR\n"
      "       quintor-fuzz-seeds pictures DIR\n"
      "       quintor-fuzz-seeds music DIR\n",
      stderr);
  return 2;
}

}  // namespace

// The mode word counts as an argument, so "sections" needs three and the others two. A known mode
// with the wrong number of arguments falls through to the usage text and exit code 2.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "frames") return MakeFrames(args[1]);
  if (args.size() == 3 && args[0] == "sections") return MakeSections(args[1], args[2]);
  if (args.size() == 2 && args[0] == "command-lines") return MakeCommandLines(args[1]);
  if (args.size() == 2 && args[0] == "pictures") return MakePictures(args[1]);
  if (args.size() == 2 && args[0] == "music") return MakeMusic(args[1]);
  return Usage();
}
