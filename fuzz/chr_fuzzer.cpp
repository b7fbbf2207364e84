// A .CHR stroked font read as the program reads its fonts, then every character drawn and
// measured at several sizes, directions and justifications: by the program's stroked-text
// renderer, and by the graphics library as its small font (LITT.CHR, the captions' font).

#include <cstddef>
#include <cstdint>
#include <string>

#include "fonts/font_loader.h"
#include "fonts/stroked_text.h"
#include "fonts/text_settings.h"
#include "fuzz_pc.h"
#include "graph/graph.h"

namespace {

struct Setting {
  double xScale, yScale;
  int angle;  // degrees
  int horiz, vert;
};

// Every character is drawn once at its own size; the other settings draw a sample of them.
constexpr Setting kEveryCharacter = {1.0, 1.0, 0, LeftText, TopText};
constexpr Setting kSample[] = {
    {3.0, 3.0, 45, RightText, BottomText},   {0.5, 2.0, 90, CenterText, CenterText},
    {20.0, 0.1, 270, LeftText, BottomText},  {0.3, 7.5, -30, CenterText, TopText},
    {1.0, 1.0, 1000, RightText, CenterText},
};

struct LibrarySize {
  int direction, charSize;
  int multX, divX, multY, divY;  // for UserCharSize
};

constexpr LibrarySize kLibrarySizes[] = {
    {HorizDir, 4, 1, 1, 1, 1},
    {HorizDir, UserCharSize, 3, 2, 6, 5},
    {VertDir, 10, 1, 1, 1, 1},
    {HorizDir, UserCharSize, 40, 1, 1, 9},
};

std::string EveryCharacter() {
  std::string text;
  for (int c = 1; c < 256; ++c) text += static_cast<char>(c);
  return text;
}

// Characters from every part of the code page.
std::string Sample() {
  std::string text;
  for (int c = 1; c < 256; c += 17) text += static_cast<char>(c);
  return text;
}

void DrawWithRenderer(const Setting& s, const std::string& text) {
  setCharScale(s.xScale, s.yScale);
  setTextAngle(s.angle);
  setTextJustify(s.horiz, s.vert);
  outTextStroked(320, 175, text);
  textWidthStroked(text);
  textHeightStroked(text);
}

void DrawWithLibrary(const LibrarySize& size, const std::string& text) {
  SetTextStyle(SmallFont, size.direction, size.charSize);
  if (size.charSize == UserCharSize) SetUserCharSize(size.multX, size.divX, size.multY, size.divY);
  SetTextJustify(CenterText, CenterText);
  OutTextXY(320, 175, text);
  TextWidth(text);
  TextHeight(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RunOnFuzzPc({data, size, "LITT.CHR"}, {1'000'000, {}}, [] {
    const std::string every = EveryCharacter(), sample = Sample();
    loadFont("LITT.CHR");
    DrawWithRenderer(kEveryCharacter, every);
    for (const Setting& s : kSample) DrawWithRenderer(s, sample);
    DrawWithLibrary(kLibrarySizes[0], every);
    for (const LibrarySize& library : kLibrarySizes) DrawWithLibrary(library, sample);
  });
  return 0;
}
