#include "engine/title_screen.h"

#include <array>
#include <cmath>
#include <utility>

#include "demo/pacing.h"
#include "fonts/stroked_text.h"
#include "fonts/text_settings.h"
#include "graph/graph.h"
#include "textkit/crt.h"
#include "types/cp866.h"
#include "winscript/window_interpreter.h"

namespace {

constexpr std::array<std::int8_t, 16> kTitlePalette = {14, 48, 24, 31, 0,  13, 50, 2,
                                                       18, 22, 57, 11, 27, 38, 54, 55};

constexpr std::array<PointType, 24> kLogo = {{
    {423, 62},  {428, 9},   {466, 54},  {494, 7},   {515, 56},  {615, 8},   {543, 84},  {619, 96},
    {547, 121}, {624, 152}, {548, 152}, {608, 244}, {500, 184}, {471, 228}, {440, 185}, {366, 219},
    {390, 162}, {317, 164}, {378, 122}, {300, 97},  {380, 90},  {297, 6},   {421, 60},  {423, 62},
}};

// Palette entry 5 walks up and down these four colours, one step per animation step.
constexpr std::array<std::int8_t, 5> kCycleColours = {0, 13, 29, 15, 31};
constexpr int kCyclingEntry = 5;
constexpr std::uint16_t kStepDelayMs = 150;
constexpr std::int16_t kLastStep = 20;

PaletteType TitlePalette() {
  PaletteType palette{};
  palette.size = 16;
  for (std::size_t i = 0; i < kTitlePalette.size(); ++i) palette.colors[i] = kTitlePalette[i];
  return palette;
}

// The logo is outlined with the frame's thick lines; the lettering sets thin ones again.
void DrawFrameAndLogo() {
  SetFillStyle(SolidFill, 0);
  Bar(0, 0, 639, 349);
  SetColor(1);
  SetLineStyle(SolidLn, 0, ThickWidth);
  Rectangle(1, 1, 638, 348);
  SetFillStyle(SolidFill, 2);
  SetColor(2);
  FillPoly(static_cast<int>(kLogo.size()), kLogo.data());
}

// The maker's line, the name in tall letters with a coloured left edge, the version.
void DrawLettering() {
  selectFont(2, 0, 5);
  SetColor(4);
  SetLineStyle(SolidLn, 0, NormWidth);
  setTextJustify(CenterText, BottomText);
  outTextStroked(320, 300, "Часть Pelorin Computer."_cp);
  setTextJustify(LeftText, TopText);
  setCharRatio(4, 1, 10, 1);
  for (int i = 1; i <= 2; ++i) {
    SetColor(i == 1 ? 4 : 3);
    outTextStroked(40 - i, 120, "O M B R I X");
    outTextStroked(150 - i, 210, "P E L O R I N");
  }
  selectFont(0, 0, 1);
  setTextJustify(CenterText, CenterText);
  SetColor(4);
  outTextStroked(320, 315, "Версия 1.3"_cp);
  setTextJustify(LeftText, TopText);
}

// Layers of i x i cubes from the bottom up, each row of a layer further back than the last.
void DrawCubeStack() {
  constexpr int x0 = 51, y0 = 60, z0 = -13;
  SetFillStyle(SolidFill, 5);
  SetColor(5);
  PieSlice(48, 37, 0, 360, 40);
  SetColor(4);
  SetLineStyle(SolidLn, 0, NormWidth);
  constexpr std::array<std::pair<int, int>, 5> layers = {
      {{1, y0}, {2, y0 - 10}, {3, 40}, {2, 30}, {1, 20}}};
  for (const auto& [i, layerY] : layers) {
    for (int n = i; n >= 1; --n) {
      for (int j = 1; j <= i; ++j) {
        DrawTitleBox(x0 + 13 * (j - 1) - 13 * (i - 1) + 13 * (n - 1), layerY,
                     z0 - 9 * (n - 1) + (9 * (i - 1)) / 2, 10, 6, 6, 6);
      }
    }
  }
}

void Bulb(int x, int y) {
  Circle(x, y, 3);
  Circle(x, y, 2);
}

// Three stacked sheets, a wire with an arrow and two terminals.
void DrawSampleFigures() {
  const std::array<std::array<int, 5>, 3> sheets = {
      {{440, 70, 510, 150, 7}, {430, 80, 500, 160, 8}, {420, 90, 490, 170, 9}}};
  for (const auto& s : sheets) {
    SetFillStyle(SolidFill, s[4]);
    Bar(s[0], s[1], s[2], s[3]);
  }
  SetColor(11);
  Bulb(480, 160);
  MoveTo(479, 160);
  LineTo(520, 160);
  LineTo(530, 150);
  SetColor(12);
  LineTo(530, 100);
  Line(530, 125, 535, 120);
  Line(530, 125, 525, 120);
  SetColor(10);
  LineTo(540, 90);
  LineTo(504, 90);
  Bulb(505, 90);
}

// A legend of three filled marks and a small 3-D bar, with captions.
void DrawSampleLegend() {
  selectFont(2, 0, 2);
  SetColor(1);
  SetFillStyle(SolidFill, 2);
  Bar(450, 100, 465, 105);
  SetFillStyle(CloseDotFill, 4);
  FillEllipse(430, 113, 5, 4);
  outTextStroked(440, 110, "number one");
  SetFillStyle(SlashFill, 5);
  FillEllipse(430, 124, 5, 4);
  outTextStroked(440, 120, "number two");
  SetFillStyle(LtBkSlashFill, 6);
  FillEllipse(430, 135, 3, 5);
  outTextStroked(440, 130, "number tree");
  SetFillStyle(SolidFill, 9);
  Bar3D(435, 145, 450, 155, 5, TopOn);
  outTextStroked(425, 160, "Look this lection");
}

void Swap(PaletteType& palette, int a, int b) {
  std::swap(palette.colors[a], palette.colors[b]);
}

// One animation step: two pairs of entries trade places by phase, entry 5 moves along the
// cycling colours, and the palette is shown for 150 ms.
struct TitleAnimation {
  PaletteType palette;
  int phase = 1;
  int cycle = 1;
  bool up = true;

  void step() {
    constexpr int pairs[4][4] = {{}, {7, 8, 10, 11}, {8, 9, 11, 12}, {7, 9, 10, 12}};
    Swap(palette, pairs[phase][0], pairs[phase][1]);
    Swap(palette, pairs[phase][2], pairs[phase][3]);
    phase = phase == 3 ? 1 : phase + 1;
    cycle += up ? 1 : -1;
    if (cycle == 4) up = false;
    if (cycle == 1) up = true;
    palette.colors[kCyclingEntry] = kCycleColours[static_cast<std::size_t>(cycle)];
    SetAllPalette(palette);
    Delay(kStepDelayMs);
  }
};

// A blank waiting in the keyboard buffer ends the animation after this step.
void ReadWaitingKey() {
  if (KeyPressed() && ReadKey() == ' ') pacing.titleCounter = kLastStep;
}

void Animate(const PaletteType& palette) {
  TitleAnimation animation{palette};
  do {
    ReadWaitingKey();
    animation.step();
    ++pacing.titleCounter;
  } while (pacing.titleCounter <= kLastStep);
}

}  // namespace

void DrawTitleBox(int x, int y, int z, int size, int frontColour, int topColour, int sideColour) {
  // cos 30 and sin 30 exactly: sin(pi / 6) in binary falls just short of 0.5, which would
  // move a cube at depth -18 by one pixel.
  const double kc = std::sqrt(3.0) / 2, ks = 0.5;
  x += static_cast<int>(std::trunc(z * kc));
  y += static_cast<int>(std::trunc(z * ks));
  const int h = static_cast<int>(std::trunc(size * 0.8));
  const int d = static_cast<int>(std::trunc(size * 0.5));
  const int dx = static_cast<int>(std::trunc(d * kc));
  const int dy = -static_cast<int>(std::trunc(d * ks));
  SetFillStyle(SolidFill, frontColour);
  Bar(x, y, x + size, y + h);
  Rectangle(x, y, x + size, y + h);
  const auto p = [](int px, int py) {
    return PointType{static_cast<std::int16_t>(px), static_cast<std::int16_t>(py)};
  };
  const PointType top[4] = {p(x, y), p(x + size, y), p(x + size + dx, y + dy), p(x + dx, y + dy)};
  SetFillStyle(SolidFill, topColour);
  FillPoly(4, top);
  const PointType side[4] = {p(x + size, y), p(x + size, y + h), p(x + size + dx, y + h + dy),
                             p(x + size + dx, y + dy)};
  SetFillStyle(SolidFill, sideColour);
  FillPoly(4, side);
}

void ShowTitleScreen() {
  const PaletteType palette = TitlePalette();
  SetAllPalette(palette);
  DrawFrameAndLogo();
  DrawLettering();
  DrawCubeStack();
  DrawSampleFigures();
  DrawSampleLegend();
  Animate(palette);
  RunWindowSection();
}
