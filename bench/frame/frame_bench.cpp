// Speed of the frame player on a frame of 10 000 drawing records, as the editor redraws
// it after every change: wireframe lines, rectangles and a 3-D pyramid, filled quads and
// characters, with a colour or line-style record between them. And the costliest frames
// of 64 KiB the film show can be given: animated transforms of the most steps, their
// objects thrown far off the screen or kept on it. Goal: under a second each.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/dos_drives.h"
#include "fonts/font_loader.h"
#include "fonts/font_math.h"
#include "frame/chrome/status_bar.h"
#include "frame/format/edge_bitmap.h"
#include "frame/format/frame_file.h"
#include "frame/format/frame_records.h"
#include "frame/frame_player.h"
#include "frame/model/editor_records.h"
#include "frame/model/view_transform.h"
#include "graph/graph.h"
#include "machine/machine.h"
#include "scenes/scenes_reset.h"

namespace {

// Writes a frame once, outside the timed part, then measures opening, playing and closing it
// together in each iteration. The FrameMachine constructor brings up drive, heap, graphics and
// fonts before it records anything, and its loop has writeFigure take positions from Coordinates
// and add one drawing record per pass. After the last replay the player's total is compared with
// this constant, so a replay that stopped early is reported as an error.
constexpr int kDrawingRecords = 10000;

// A fixed sequence of work-area coordinates.
struct Coordinates {
  std::uint32_t state = 12345;
  std::int16_t next(int low, int high) {
    // Unsigned overflow wraps, so the sequence is the same in every run. From 12345 the state
    // becomes 87628868; shifted right by 8 it is 342300, so next(70, 560) first returns 70 +
    // 342300 % 490 = 350. high must exceed low and is itself never returned.
    state = state * 1664525u + 1013904223u;
    return static_cast<std::int16_t>(low + (state >> 8) % static_cast<std::uint32_t>(high - low));
  }
};

void writeFigure(Coordinates& at, int kind) {
  const std::int16_t x = at.next(70, 560), y = at.next(15, 220);
  // setEdge names no object, so edges set for an earlier figure must be cleared before this one
  // adds its own.
  clearEdges();
  switch (kind) {
    case 0: {
      const Point3D line[2] = {{x, y, 0}, {at.next(70, 630), at.next(15, 280), 0}};
      setEdge(1, 2);
      writeObject3D(line, 2);
      break;
    }
    case 1: {
      const Point3D rect[4] = {
          {x, y, 0},
          {static_cast<std::int16_t>(x + 60), y, 0},
          {static_cast<std::int16_t>(x + 60), static_cast<std::int16_t>(y + 40), 0},
          {x, static_cast<std::int16_t>(y + 40), 0}};
      setEdge(1, 2), setEdge(2, 3), setEdge(3, 4), setEdge(4, 1);
      writeObject3D(rect, 4);
      break;
    }
    case 2: {
      const Point3D pyramid[4] = {
          {x, static_cast<std::int16_t>(y + 50), 0},
          {static_cast<std::int16_t>(x + 60), static_cast<std::int16_t>(y + 50), 0},
          {static_cast<std::int16_t>(x + 30), static_cast<std::int16_t>(y + 50), 60},
          {static_cast<std::int16_t>(x + 30), y, 30}};
      // Edge ends count from 1, unlike the array. Taking only j > i joins each pair once: 1-2,
      // 1-3, 1-4, 2-3, 2-4 and 3-4.
      for (int i = 1; i <= 4; ++i)
        for (int j = i + 1; j <= 4; ++j) setEdge(i, j);
      writeObject3D(pyramid, 4);
      break;
    }
    case 3:
      writeRecFillQuad({x, y, static_cast<std::int16_t>(x + 30), y,
                        static_cast<std::int16_t>(x + 35), static_cast<std::int16_t>(y + 20), x,
                        static_cast<std::int16_t>(y + 25)});
      break;
    default:
      // The caller passes i % 6, so kinds 4 and 5 arrive here and write 'E' and 'F'.
      writeRecChar(static_cast<std::uint8_t>('A' + kind), x, y);
      break;
  }
}

// A headless machine with drive C: on a temporary directory holding the frame.
struct FrameMachine {
  FrameMachine() {
    char pattern[] = "/tmp/quintor-frame-bench-XXXXXX";
    dir = mkdtemp(pattern);
    ResetProgram();
    std::string error;
    DosInit(dir, dir, &error);
    std::int16_t driver = EGA, mode = EGAHi;
    InitGraph(driver, mode, "");
    initFontTables();
    loadFont("DEFAULT.CHR");
    CreateEditorRecords();
    statusBar.editorVisible = false;
    assignFrame("BENCH.MGM");
    createFrame();
    writeHeader();
    Coordinates at;
    for (int i = 0; i < kDrawingRecords; ++i) {
      if (i % 3 == 0) writeRecColor(static_cast<std::int16_t>(1 + i % 15));
      if (i % 7 == 0) writeRecLineStyle(static_cast<std::int16_t>(1 + i % 4), i % 14 == 0 ? 3 : 1);
      writeFigure(at, i % 6);
    }
    closeFrame();
  }
  ~FrameMachine() {
    ResetProgram();
    std::filesystem::remove_all(dir);
  }
  Machine machine;
  std::string dir;
};

void BM_ReplayTenThousandDrawingRecords(benchmark::State& state) {
  FrameMachine fm;
  for (auto _ : state) {
    openFrame();
    playFrame(0, false, false, false);
    closeFrame();
  }
  // The total must leave out the colour and line-style records written between the figures.
  if (player.lastTotal != kDrawingRecords) state.SkipWithError("the frame did not play to its end");
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kDrawingRecords);
}
BENCHMARK(BM_ReplayTenThousandDrawingRecords)->Unit(benchmark::kMillisecond);

constexpr std::size_t kFilmFrameBytes = 64 * 1024;

// An object of n points with every edge, on the screen.
std::vector<Point3D> Mesh(int n) {
  std::vector<Point3D> points;
  for (int i = 0; i < n; ++i)
    points.push_back({static_cast<std::int16_t>(100 + (i * 37) % 500),
                      static_cast<std::int16_t>(20 + (i * 53) % 250), 0});
  clearEdges();
  for (int i = 1; i <= n; ++i)
    for (int j = i + 1; j <= n; ++j) setEdge(i, j);
  return points;
}

// A film frame of an object of n points followed by transforms of the most steps, scaling
// it by scale, each followed by its final shape, until the frame holds about bytes.
void WriteTransforms(int n, double scale, std::size_t bytes = kFilmFrameBytes) {
  const std::vector<Point3D> points = Mesh(n);
  assignFrame("FILM.MGM");
  createFrame();
  writeHeader();
  writeObject3D(points.data(), static_cast<std::int16_t>(n));
  const std::int32_t objectBytes = framePos() - 30;
  while (framePos() + objectBytes + 60 <= static_cast<std::int32_t>(bytes)) {
    Transform3D t;
    t.objectNumber = 1;
    t.scaleX = t.scaleY = t.scaleZ = scale;
    t.rotZ = 6.28;
    t.cx = 320;
    t.cy = 150;
    t.steps = 32767;
    writeRecTransform3D(t);
    writeObject3D(points.data(), static_cast<std::int16_t>(n));
  }
  closeFrame();
}

// Plays FILM.MGM as the film show does: transforms animated, paced, objects kept.
void PlayAsFilm(benchmark::State& state) {
  for (auto _ : state) {
    openFrame();
    playFrame(0, true, true, true);
    closeFrame();
  }
}

// A frame of 1.4 KB: one transform throwing 20 points far off the screen (scale 1e30).
void BM_FilmFrameOfAMeshThrownOffTheScreen(benchmark::State& state) {
  FrameMachine fm;
  WriteTransforms(20, 1e30, 1400);
  PlayAsFilm(state);
}
BENCHMARK(BM_FilmFrameOfAMeshThrownOffTheScreen)->Unit(benchmark::kMillisecond)->Iterations(1);

// As many transforms of a line turning on the screen as 64 KiB hold.
void BM_FilmFrameOfLinesTurningOnTheScreen(benchmark::State& state) {
  FrameMachine fm;
  WriteTransforms(2, 1.0);
  PlayAsFilm(state);
}
BENCHMARK(BM_FilmFrameOfLinesTurningOnTheScreen)->Unit(benchmark::kMillisecond)->Iterations(1);

// A mesh of 60 points, all its edges on the screen, turning.
void BM_FilmFrameOfAMeshTurningOnTheScreen(benchmark::State& state) {
  FrameMachine fm;
  WriteTransforms(60, 1.0);
  PlayAsFilm(state);
}
BENCHMARK(BM_FilmFrameOfAMeshTurningOnTheScreen)->Unit(benchmark::kMillisecond)->Iterations(1);

// Two objects of the most points with every edge, each turned once.
void BM_FilmFrameOfTheLargestMeshes(benchmark::State& state) {
  FrameMachine fm;
  WriteTransforms(kMaxPoints, 1.0);
  PlayAsFilm(state);
}
BENCHMARK(BM_FilmFrameOfTheLargestMeshes)->Unit(benchmark::kMillisecond)->Iterations(1);

// Flood fills of the whole work area in turn with two patterns, as many as 64 KiB hold.
void BM_FilmFrameOfFloodFills(benchmark::State& state) {
  FrameMachine fm;
  assignFrame("FILM.MGM");
  createFrame();
  writeHeader();
  for (int i = 0; framePos() < static_cast<std::int32_t>(kFilmFrameBytes) - 16; ++i) {
    writeRecFillPattern(static_cast<std::int16_t>(1 + i % 2));
    writeRecFloodFill(300, 150, 15);
  }
  closeFrame();
  PlayAsFilm(state);
}
BENCHMARK(BM_FilmFrameOfFloodFills)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
