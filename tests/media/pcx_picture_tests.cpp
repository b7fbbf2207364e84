// PCX pictures read and drawn: the header's size and kind, 16-colour and monochrome
// pictures pixel for pixel with their padding dropped, the screen's last row, the read
// buffer's chunks, and damaged files drawn as far as they go or refused with a status.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/heap.h"
#include "graph/graph.h"
#include "media/pcx_picture.h"
#include "media_fixture.h"
#include "pcx_fixture.h"

namespace {

// Untouched() counts pixels of this colour, so a picture checked through that count must not
// contain it; those drawn use 0, 1, 2 or 15. Colours() does produce 5, so its pictures are
// compared pixel by pixel.
constexpr int kBackground = 5;

class PcxPicture : public MediaScreenTest {
 protected:
  // The base set-up must run first, because Bar needs the graphics mode. The fill style stays set
  // afterwards, so a test that draws several pictures repaints the screen with a plain Bar call.
  void SetUp() override {
    MediaScreenTest::SetUp();
    SetFillStyle(SolidFill, kBackground);
    Bar(0, 0, 639, 349);
  }
  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    WriteHostFile(name, bytes);
  }
  // Every pixel of the picture at (x0, y0) shows its colour (through colourOf), and the
  // pixels round it show the background.
  template <class ColourOf>
  void ExpectDrawn(const TestPicture& p, int x0, int y0, ColourOf colourOf) {
    // The page is fetched once for the whole comparison, where Pixel would fetch it again for each
    // point.
    const PageBytes page = Page(0);
    // The right side of && runs on a mismatch alone, so wrong counts bad pixels and at most the
    // first five are reported.
    int wrong = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        if (PixelOf(page, x0 + x, y0 + y) != colourOf(p.at(x, y)) && ++wrong <= 5)
          ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
    // The frame is one pixel wide and includes the corners, so the picture must lie at least one
    // pixel inside the screen. For 21 by 7 at (30, 40) it takes columns 29 and 51 and rows 39 and
    // 47.
    for (int x = x0 - 1; x <= x0 + p.width; ++x) {
      EXPECT_EQ(PixelOf(page, x, y0 - 1), kBackground) << x;
      EXPECT_EQ(PixelOf(page, x, y0 + p.height), kBackground) << x;
    }
    for (int y = y0; y < y0 + p.height; ++y) {
      EXPECT_EQ(PixelOf(page, x0 - 1, y), kBackground) << y;
      EXPECT_EQ(PixelOf(page, x0 + p.width, y), kBackground) << y;
    }
  }
  int Untouched() { return CountPixels(0, 0, 639, 349, kBackground); }
};

int Same(int colour) {
  return colour;
}
// A one-plane file keeps bit 0 of a colour, so 1 is expected as 15 and 0 as 0.
int Monochrome(int colour) {
  return (colour & 1) ? 15 : 0;
}

// Without x / 7 the pattern would repeat every 16 columns, and a shift by two bytes would go
// unnoticed. Pixel (7, 0) gets (21 + 0 + 1) % 16 = 6.
TestPicture Colours(int width, int height) {
  return MakePicture(width, height, [](int x, int y) { return (x * 3 + y * 5 + x / 7) % 16; });
}

TEST_F(PcxPicture, SixteenColoursFromFourPlanesWithTheirPaddingDropped) {
  const TestPicture p = Colours(21, 7);
  // The next plane starts 5 bytes on, not 3; a reader that stepped by the pixel bytes would take
  // the 0xFF padding for pixels of the next plane.
  Write("pad.pcx", PcxFile(p, 4, 5, 0xFF));  // 3 bytes of pixels, 2 of padding a plane
  EXPECT_EQ(drawPcx("pad.pcx", 30, 40, false), kPcxOk);
  ExpectDrawn(p, 30, 40, Same);
}

TEST_F(PcxPicture, AHeaderWith250PixelsFillsRowsOf32BytesAPlane) {
  const TestPicture p = Colours(250, 12);
  // 250 pixels need 31.25 bytes, hence 32, which leaves 6 spare bits at the end of each plane's
  // line that must not show.
  Write("wide.pcx", PcxFile(p, 4, 32));
  EXPECT_EQ(drawPcx("wide.pcx", 140, 70, false), kPcxOk);
  ExpectDrawn(p, 140, 70, Same);
}

TEST_F(PcxPicture, MonochromeSetBitsInWhiteClearBitsInBlack) {
  const TestPicture p = MakePicture(19, 6, [](int x, int y) { return (x * y + x) % 3 == 0; });
  Write("mono.pcx", PcxFile(p, 1, 4, 0xFF));  // 3 bytes of pixels, 1 of padding
  EXPECT_EQ(drawPcx("mono.pcx", 7, 3, false), kPcxOk);
  ExpectDrawn(p, 7, 3, Monochrome);
}

TEST_F(PcxPicture, TheScreensLastRowIsNeverDrawn) {
  const TestPicture p = Colours(16, 60);
  Write("tall.pcx", PcxFile(p, 4, 2));
  // The 60 rows would reach row 359, past the screen's last row, 349.
  EXPECT_EQ(drawPcx("tall.pcx", 100, 300, false), kPcxOk);
  const TestPicture top(16, 49, {p.colours.begin(), p.colours.begin() + 16 * 49});
  ExpectDrawn(top, 100, 300, Same);  // rows 300 .. 348, and 349 untouched
}

TEST_F(PcxPicture, DrawnInsideTheViewportAndClippedToIt) {
  const TestPicture p = MakePicture(40, 30, [](int, int) { return 2; });
  Write("clip.pcx", PcxFile(p, 4, 6));
  // The picture's (0, 0) is the viewport's corner, and 20 columns by 15 rows of its 40 by 30
  // pixels fit.
  SetViewPort(100, 100, 119, 114, ClipOn);
  EXPECT_EQ(drawPcx("clip.pcx", 0, 0, false), kPcxOk);
  SetViewPort(0, 0, 639, 349, ClipOn);
  EXPECT_EQ(CountPixels(100, 100, 119, 114, 2), 20 * 15);
  EXPECT_EQ(Untouched(), 640 * 350 - 20 * 15);
}

TEST_F(PcxPicture, TheFileIsErasedAfterDrawingOnlyWhenAsked) {
  Write("keep.pcx", PcxFile(Colours(8, 2), 4, 2));
  Write("gone.pcx", PcxFile(Colours(8, 2), 4, 2));
  EXPECT_EQ(drawPcx("keep.pcx", 0, 0, false), kPcxOk);
  EXPECT_EQ(drawPcx("gone.pcx", 0, 0, true), kPcxOk);
  EXPECT_EQ(HostFiles(), std::vector<std::string>{"keep.pcx"});
}

struct KindCase {
  int bitsPerPixel, planes;
  int kind;  // 7: left as it was
};

TEST_F(PcxPicture, HeaderGivesSizeAndKind) {
  const KindCase cases[] = {{1, 1, kPcxMonochrome},
                            {1, 4, kPcx16Colours},
                            {8, 1, kPcx256Colours},
                            {8, 3, 7},
                            {2, 1, 7},
                            {1, 2, 7}};
  for (const KindCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bitsPerPixel << " bits, " << c.planes << " planes");
    // The size counts both end points: 259 - 10 + 1 = 250 and 94 - (-5) + 1 = 100, so yMin has to
    // be read as a signed number. The file is a bare header, as no pixel data is needed here.
    Write("info.pcx", PcxHeaderBytes({c.bitsPerPixel, c.planes, 32, 10, -5, 259, 94}));
    PcxInfo info;
    // The preset value shows whether the reader wrote a kind at all: for an unlisted pair of bits
    // and planes it returns kPcxOk and leaves the field alone.
    info.kind = 7;
    EXPECT_EQ(readPcxInfo("info.pcx", info), kPcxOk);
    EXPECT_EQ(info.pictureWidth, 250);
    EXPECT_EQ(info.pictureHeight, 100);
    EXPECT_EQ(info.kind, c.kind);
  }
}

TEST_F(PcxPicture, FileErrorsAndFormatsThatCannotBeDrawn) {
  Write("short.pcx", std::vector<std::uint8_t>(50, 10));
  std::vector<std::uint8_t> colours256 = PcxHeaderBytes({8, 1, 16, 0, 0, 15, 3});
  colours256.insert(colours256.end(), 64, 0x11);
  Write("c256.pcx", colours256);
  Write("c24.pcx", PcxHeaderBytes({8, 3, 16, 0, 0, 15, 3}));
  MkDir("DIR.PCX");
  struct Case {
    const char* name;
    int info, draw;
  };
  const Case cases[] = {{"none.pcx", kPcxNotFound, kPcxNotFound},
                        {"short.pcx", kPcxFileError, kPcxFileError},
                        {"dir.pcx", kPcxFileError, kPcxFileError},
                        {"c256.pcx", kPcxOk, kPcxCannotDraw},
                        {"c24.pcx", kPcxOk, kPcxCannotDraw}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PcxInfo info;
    EXPECT_EQ(readPcxInfo(c.name, info), c.info);
    // Erasing is requested on purpose: a picture that could not be drawn must keep its file.
    EXPECT_EQ(drawPcx(c.name, 0, 0, true), c.draw);
    EXPECT_EQ(Untouched(), 640 * 350);
  }
  PcxInfo info;
  readPcxInfo("c256.pcx", info);
  EXPECT_EQ(info.kind, kPcx256Colours);
  // The three files written above and the directory DIR.PCX.
  EXPECT_EQ(HostFiles().size(), 4u);  // nothing was erased
}

// A monochrome picture 16 pixels wide, 2 bytes a line, placed at (10, 10), with its
// encoded data as given.
std::vector<std::uint8_t> Mono16(int height, std::vector<std::uint8_t> data, int bytesPerLine = 2) {
  // A height of 0 gives yMax = -1, one below yMin, which is how the case without rows is made.
  std::vector<std::uint8_t> file = PcxHeaderBytes({1, 1, bytesPerLine, 0, 0, 15, height - 1});
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

struct DamagedCase {
  const char* what;
  std::vector<std::uint8_t> file;
  int status;
  std::vector<std::string> rows;  // at (10, 10): '#' white, '.' black; none: nothing drawn
};

TEST_F(PcxPicture, DamagedPicturesAreDrawnAsFarAsTheyGoOrRefused) {
  // The width comes to 5 - 10 + 1 = -4.
  std::vector<std::uint8_t> noWidth = PcxHeaderBytes({1, 4, 2, 10, 0, 5, 3});
  noWidth.insert(noWidth.end(), 64, 0xFF);
  // A byte with its top two bits set is a run mark whose low six bits count repeats of the next
  // byte. In the first case C4 FF gives four bytes FF, two whole rows, and 0F with C1 F0 makes the
  // third. In the second, C0 55 and C0 12 vanish, leaving AA 55 and 0F 0F. In the third, C1 FF
  // supplies half a row, which is dropped.
  const DamagedCase cases[] = {
      {"a run past a line's end goes on into the next line",
       Mono16(3, {0xC4, 0xFF, 0x0F, 0xC1, 0xF0}),
       kPcxOk,
       {"################", "################", "....########...."}},
      {"runs of count 0 repeat nothing",
       Mono16(2, {0xC0, 0x55, 0xAA, 0xC0, 0x12, 0x55, 0xC2, 0x0F}),
       kPcxOk,
       {"#.#.#.#..#.#.#.#", "....####....####"}},
      {"a file that ends within a row draws the rows before it",
       Mono16(4, {0xC2, 0xFF, 0x81, 0x81, 0xC1, 0xFF}),
       kPcxOk,
       {"################", "#......##......#"}},
      {"a file that ends after a run mark",
       Mono16(4, {0xC2, 0xF0, 0xC5}),
       kPcxOk,
       {"####....####...."}},
      {"a header and no data", Mono16(4, {}), kPcxOk, {}},
      {"Xmax below Xmin", noWidth, kPcxCannotDraw, {}},
      {"no rows", Mono16(0, {0xFF, 0xFF}), kPcxCannotDraw, {}},
      {"no bytes a line", Mono16(2, {0xFF, 0xFF}, 0), kPcxCannotDraw, {}},
      {"lines shorter than the width", Mono16(2, {0xFF, 0xFF}, 1), kPcxCannotDraw, {}},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case draws at the same place, so the pixels of the previous one must go first.
    Bar(0, 0, 639, 349);
    Write("bad.pcx", c.file);
    EXPECT_EQ(drawPcx("bad.pcx", 10, 10, false), c.status);
    // Black pixels count as drawn too, since 0 differs from the background. Rows missing from the
    // list must stay untouched: two rows of 16 leave 224000 - 32 pixels.
    int drawn = 0;
    for (std::size_t row = 0; row < c.rows.size(); ++row)
      for (std::size_t x = 0; x < c.rows[row].size(); ++x) {
        EXPECT_EQ(Pixel(10 + static_cast<int>(x), 10 + static_cast<int>(row)),
                  c.rows[row][x] == '#' ? 15 : 0)
            << "(" << x << ", " << row << ")";
        ++drawn;
      }
    EXPECT_EQ(Untouched(), 640 * 350 - drawn);
  }
}

// Four planes of 250 bytes would overrun the row image of 1001 bytes: the pixels from
// 1992 on are dropped.
TEST_F(PcxPicture, PicturesWiderThanTheRowImageLoseTheirRightPart) {
  const TestPicture p = MakePicture(2000, 3, [](int, int) { return 1; });
  Write("huge.pcx", PcxFile(p, 4, 250));
  PcxInfo info;
  EXPECT_EQ(readPcxInfo("huge.pcx", info), kPcxOk);
  EXPECT_EQ(info.pictureWidth, 2000);
  // Starting at -1900 brings the cut into view: pixel 1900 falls on column 0 and pixel 1991, the
  // last one kept, on column 91, which makes 92 columns.
  EXPECT_EQ(drawPcx("huge.pcx", -1900, 20, false), kPcxOk);
  EXPECT_EQ(CountPixels(0, 20, 91, 22, 1), 92 * 3);
  EXPECT_EQ(Untouched(), 640 * 350 - 92 * 3);
}

// With a small heap the read buffer is the largest free block less 1024 bytes: here 64
// bytes, refilled many times, with runs split across refills. The buffer is given back.
TEST_F(PcxPicture, ReadThroughABufferAsLargeAsTheHeapAllows) {
  const TestPicture p = Colours(200, 40);
  // 200 pixels fill 25 bytes, so one padding byte ends each plane's line. Its value 0xC3 looks
  // like a run mark and can be stored only as the value of a run, which gives many two-byte pairs
  // for a refill to split.
  Write("chunks.pcx", PcxFile(p, 4, 26, 0xC3));
  for (std::uint32_t heap : {1024u + 64u, 1024u + 1000u, kDefaultHeapBytes}) {
    SCOPED_TRACE(heap);
    ResetHeap(heap);
    const std::int32_t before = MemAvail();
    // Without repainting, the picture left by the previous heap size would let a failed drawing
    // pass.
    Bar(0, 0, 639, 349);
    EXPECT_EQ(drawPcx("chunks.pcx", 300, 200, false), kPcxOk);
    ExpectDrawn(p, 300, 200, Same);
    EXPECT_EQ(MemAvail(), before);
  }
}

TEST_F(PcxPicture, AFileLargerThanTheLargestBuffer) {
  // The fixed seed makes the same picture on every run, and the noise leaves few runs to shorten.
  // The low 16 bits are dropped because they repeat with short periods in such a generator.
  std::uint32_t noise = 12345;
  const TestPicture p = MakePicture(639, 300, [&noise](int, int) {
    noise = noise * 1103515245u + 12345u;
    return (noise >> 16) % 16;
  });
  const std::vector<std::uint8_t> file = PcxFile(p, 4, 80);
  // This guards the premise of the test: a file that fitted the buffer in one piece would not
  // exercise the refills.
  ASSERT_GT(file.size(), 65000u);
  Write("big.pcx", file);
  EXPECT_EQ(drawPcx("big.pcx", 0, 10, false), kPcxOk);
  // ExpectDrawn does not suit a picture at column 0, which has no background column on its left,
  // so mismatches are counted here.
  const PageBytes page = Page(0);
  int wrong = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 639; ++x) wrong += PixelOf(page, x, 10 + y) != p.at(x, y);
  EXPECT_EQ(wrong, 0);
}

TEST_F(PcxPicture, NoHeapForABufferIsAFileError) {
  Write("tiny.pcx", PcxFile(Colours(8, 2), 4, 2));
  // The 1024 bytes held back from the largest free block are the whole heap here, so nothing
  // remains for the buffer and an intact file is still refused.
  ResetHeap(1024);
  EXPECT_EQ(drawPcx("tiny.pcx", 0, 0, false), kPcxFileError);
  EXPECT_EQ(Untouched(), 640 * 350);
}

}  // namespace
