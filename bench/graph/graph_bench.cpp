// Speed of the graphics library on the drawing the lecture does most: whole-page copies
// through the EGA latches, full-screen bars, lines, rectangles, filled polygons and pie
// slices, flood fills of the work area and pointer-sized image blocks.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "ega/ega_registers.h"
#include "graph/graph.h"
#include "machine/machine.h"

namespace {

// A headless machine in graphics mode with a fresh library.
struct GraphicsMachine {
  GraphicsMachine() {
    ResetGraph();
    std::int16_t driver = EGA, mode = EGAHi;
    InitGraph(driver, mode, "");
  }
  ~GraphicsMachine() { ResetGraph(); }
  Machine machine;
};

// A fixed sequence of screen coordinates.
struct Coordinates {
  std::uint32_t state = 12345;
  int next(int range) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(range));
  }
};

void setGraphicsRegister(Machine& m, std::uint8_t index, std::uint8_t value) {
  m.outb(EgaRegisters::kGraphicsIndexPort, index);
  m.outb(EgaRegisters::kGraphicsDataPort, value);
}

// Page 0 to page 1, one byte move per four planes (write mode 1), as the toolkit copies.
void BM_PageCopyThroughLatches(benchmark::State& state) {
  GraphicsMachine gm;
  Machine& m = gm.machine;
  for (auto _ : state) {
    setGraphicsRegister(m, EgaRegisters::kMode, 1);
    for (std::uint16_t i = 0; i < 28000; ++i) m.pokeb(0xA800, i, m.peekb(0xA000, i));
    setGraphicsRegister(m, EgaRegisters::kMode, 0);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 28000 * 4);
}
BENCHMARK(BM_PageCopyThroughLatches)->Unit(benchmark::kMicrosecond);

void BM_FullScreenBar(benchmark::State& state) {
  GraphicsMachine gm;
  SetFillStyle(static_cast<int>(state.range(0)), 9);
  for (auto _ : state) Bar(0, 0, 639, 349);
}
BENCHMARK(BM_FullScreenBar)->Arg(SolidFill)->Arg(CloseDotFill)->Unit(benchmark::kMicrosecond);

// 10 000 lines between random points; range(0) picks the write mode, range(1) the width.
void BM_Lines10000(benchmark::State& state) {
  GraphicsMachine gm;
  SetWriteMode(static_cast<int>(state.range(0)));
  SetLineStyle(SolidLn, 0, static_cast<int>(state.range(1)));
  Coordinates c;
  std::vector<int> points(40000);
  for (int& p : points) p = c.next(640);
  for (auto _ : state)
    for (int i = 0; i < 40000; i += 4)
      Line(points[i], points[i + 1] % 350, points[i + 2], points[i + 3] % 350);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 10000);
}
BENCHMARK(BM_Lines10000)
    ->Args({CopyPut, NormWidth})
    ->Args({XORPut, NormWidth})
    ->Args({CopyPut, ThickWidth})
    ->Unit(benchmark::kMillisecond);

// 1000 thick rectangles, corners anywhere, as the editor frames its panels.
void BM_ThickRectangles1000(benchmark::State& state) {
  GraphicsMachine gm;
  SetLineStyle(SolidLn, 0, ThickWidth);
  Coordinates c;
  std::vector<int> points(4000);
  for (int& p : points) p = c.next(640);
  for (auto _ : state)
    for (int i = 0; i < 4000; i += 4)
      Rectangle(points[i], points[i + 1] % 350, points[i + 2], points[i + 3] % 350);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 1000);
}
BENCHMARK(BM_ThickRectangles1000)->Unit(benchmark::kMillisecond);

// 1000 filled triangles of up to 200 pixels across, outlined.
void BM_FillPolyTriangles1000(benchmark::State& state) {
  GraphicsMachine gm;
  SetFillStyle(SolidFill, 4);
  Coordinates c;
  std::vector<PointType> points(3000);
  for (std::size_t i = 0; i < points.size(); i += 3) {
    const int x = 100 + c.next(440), y = 100 + c.next(150);
    for (std::size_t k = 0; k < 3; ++k)
      points[i + k] = {static_cast<std::int16_t>(x + c.next(201) - 100),
                       static_cast<std::int16_t>(y + c.next(201) - 100)};
  }
  for (auto _ : state)
    for (std::size_t i = 0; i < points.size(); i += 3) FillPoly(3, &points[i]);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 1000);
}
BENCHMARK(BM_FillPolyTriangles1000)->Unit(benchmark::kMillisecond);

// 1000 pie slices of radius up to 100 at any angles.
void BM_PieSlices1000(benchmark::State& state) {
  GraphicsMachine gm;
  SetFillStyle(SolidFill, 2);
  Coordinates c;
  std::vector<int> values(5000);
  for (std::size_t i = 0; i < values.size(); i += 5) {
    values[i] = 100 + c.next(440);
    values[i + 1] = 80 + c.next(190);
    values[i + 2] = c.next(360);
    values[i + 3] = c.next(360);
    values[i + 4] = c.next(101);
  }
  for (auto _ : state)
    for (std::size_t i = 0; i < values.size(); i += 5)
      PieSlice(values[i], values[i + 1], values[i + 2], values[i + 3], values[i + 4]);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 1000);
}
BENCHMARK(BM_PieSlices1000)->Unit(benchmark::kMillisecond);

// The inside of a rectangle over most of the screen, filled again and again in turn with
// two colours (each fill finds the whole region anew).
void BM_FloodFillWorkArea(benchmark::State& state) {
  GraphicsMachine gm;
  SetColor(15);
  Rectangle(40, 30, 600, 320);
  int color = 1;
  for (auto _ : state) {
    SetFillStyle(SolidFill, color);
    FloodFill(320, 175, 15);
    color = 3 - color;
  }
}
BENCHMARK(BM_FloodFillWorkArea)->Unit(benchmark::kMicrosecond);

// The pointer sprite's work: 1000 times save a 12 x 17 block and put it back elsewhere.
void BM_SpriteGetPut1000(benchmark::State& state) {
  GraphicsMachine gm;
  std::vector<std::uint8_t> block(ImageSize(0, 0, 11, 16));
  Coordinates c;
  std::vector<int> points(4000);
  for (int& p : points) p = c.next(620);
  for (auto _ : state)
    for (int i = 0; i < 4000; i += 4) {
      GetImage(points[i], points[i + 1] % 330, points[i] + 11, points[i + 1] % 330 + 16,
               block.data());
      PutImage(points[i + 2], points[i + 3] % 330, block.data(), XORPut);
    }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 1000);
}
BENCHMARK(BM_SpriteGetPut1000)->Unit(benchmark::kMicrosecond);

}  // namespace
