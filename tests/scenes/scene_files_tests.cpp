// The demonstration frames as the lecture leaves them: the real program runs headless up
// to the start of a scene and is stopped there with Esc, which keeps its files; each file
// is compared byte for byte with one built here from the record layouts and the values of
// the drawing steps. The expected wireframes (ellipses, the body of revolution, the merged
// object and its turn) are computed here from their documented steps with the frame
// model's point transforms.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "frame/format/frame_records.h"
#include "frame/format/real48.h"
#include "frame/model/wireframe.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Points = std::vector<Point3D>;
using Edges = std::vector<std::pair<int, int>>;

// --- the file format, written out ---

void Word(Bytes& out, int w) {
  out.push_back(static_cast<std::uint8_t>(w & 0xFF));
  out.push_back(static_cast<std::uint8_t>((w >> 8) & 0xFF));
}

void Words(Bytes& out, std::initializer_list<int> words) {
  for (int w : words) Word(out, w);
}

void Real(Bytes& out, double value) {
  const Real48Bytes r = doubleToReal48(value);
  out.insert(out.end(), r.begin(), r.end());
}

// Version 3, the view, angle 30, depth factor 0.3 (7F 9A 99 99 99 19), ten zeros.
Bytes Header(int originX, int originY, double scale) {
  Bytes out;
  Words(out, {3, originX, originY});
  Real(out, scale);
  Word(out, 30);
  out.insert(out.end(), {0x7F, 0x9A, 0x99, 0x99, 0x99, 0x19});
  out.insert(out.end(), 10, 0);
  return out;
}

// RecObject3D: n, B(n) bytes of edge bitmap (bit k = (i-1)(i-2)/2 + j for i > j, in
// byte k div 8 at mask 80h shr (k mod 8)), the points.
void Object(Bytes& out, const Points& points, const Edges& edges) {
  const int n = static_cast<int>(points.size());
  Words(out, {0x829C, n});
  Bytes bitmap(static_cast<std::size_t>(n * (n - 1) / 16 + 1), 0);
  for (auto [i, j] : edges) {
    if (i < j) std::swap(i, j);
    const int k = (i - 1) * (i - 2) / 2 + j;
    bitmap[static_cast<std::size_t>(k / 8)] |= static_cast<std::uint8_t>(0x80 >> (k % 8));
  }
  out.insert(out.end(), bitmap.begin(), bitmap.end());
  for (const Point3D& p : points) Words(out, {p.x, p.y, p.z});
}

void Line(Bytes& out, Point3D a, Point3D b) {
  Object(out, {a, b}, {{1, 2}});
}

// --- the figures of the drawing steps ---

// An ellipse of 16 sectors from its bottom point, each point joined to the one before.
void Ellipse(Bytes& out, int cx, int cy, double rx, double ry) {
  constexpr int n = 16;
  Points points{
      {static_cast<std::int16_t>(cx), static_cast<std::int16_t>(cy + std::lround(ry)), 0}};
  Edges edges;
  for (int i = 1; i <= n; ++i) {
    const double a = i * (2 * std::numbers::pi / n);
    points.push_back({static_cast<std::int16_t>(std::lround(rx * std::sin(a) + cx)),
                      static_cast<std::int16_t>(std::lround(ry * std::cos(a) + cy)), 0});
    edges.emplace_back(i + 1, i);
  }
  Object(out, points, edges);
}

struct Stroke {
  Point3D first, second;  // in the order the record holds them
};

// The brush strokes; those that continue from the stroke before hold its new end first,
// except the eighth.
const Stroke kStrokes[] = {
    {{400, 201}, {400, 220}}, {{404, 218}, {404, 202}}, {{408, 203}, {408, 215}},
    {{412, 213}, {412, 204}}, {{416, 205}, {416, 211}}, {{420, 190}, {420, 236}},
    {{420, 245}, {420, 236}}, {{420, 245}, {415, 245}}, {{425, 230}, {430, 245}},
    {{425, 245}, {430, 245}}, {{424, 210}, {424, 234}}, {{428, 211}, {428, 232}},
    {{432, 212}, {432, 231}}, {{436, 213}, {436, 229}}, {{440, 214}, {440, 227}},
    {{444, 215}, {444, 225}}, {{448, 216}, {448, 223}}, {{452, 219}, {451, 245}},
    {{447, 245}, {451, 245}}, {{456, 219}, {460, 245}}, {{457, 245}, {460, 245}},
    {{454, 219}, {454, 210}}, {{455, 212}, {455, 206}}, {{453, 207}, {453, 205}},
    {{452, 205}, {452, 203}}, {{450, 204}, {450, 206}}, {{422, 193}, {422, 187}},
    {{424, 188}, {424, 185}}, {{418, 193}, {418, 187}}, {{416, 188}, {416, 185}},
    {{410, 193}, {410, 193}}, {{412, 195}, {412, 195}}, {{400, 199}, {400, 196}},
};

Bytes ExpectedNoname() {
  Bytes out = Header(0, 0, 1.0);
  Words(out, {0x82F7, 6});
  Object(out, {{200, 150, 0}, {350, 150, 0}, {350, 250, 0}, {200, 250, 0}},
         {{1, 2}, {1, 4}, {2, 3}, {3, 4}});
  Words(out, {0x82F7, 7});
  Object(out, {{150, 140, 0}, {400, 140, 0}, {275, 40, 0}}, {{1, 2}, {1, 3}, {2, 3}});
  Words(out, {0x82F7, 11});
  Ellipse(out, 275, 100, 30, 30);
  Words(out, {0x82F4, 12, 0x82F7, 6, 0x82FB, 300, 200, 6, 0x82F6, 1, 0x82F7, 15, 0x82F5, 1, 3});
  for (const Stroke& s : kStrokes) Line(out, s.first, s.second);
  // The block copies at x = 390 - 260k/3 rounded, for k = 1, 2, 3.
  Words(out, {0x82F9, 2, 390, 180, 480, 260, 303, 180, 217, 180, 130, 180, 0x8291});
  Words(out, {0x82F7, 14, 0x82F5, 1, 1});
  Ellipse(out, 550, 50, 30, 23);  // the pointer moved by (+30, +300/13)
  Line(out, {470, 30, 0}, {520, 40, 0});
  Line(out, {470, 80, 0}, {520, 65, 0});
  Line(out, {540, 100, 0}, {543, 75, 0});
  Line(out, {600, 90, 0}, {580, 70, 0});
  return out;
}

// --- the objects in space of "kadr1" ---

struct Wireframe {
  Points points;
  Edges edges;
};

const Wireframe kPyramid{{{450, 100, 0}, {550, 100, 0}, {500, 100, 100}, {500, 50, 50}},
                         {{1, 2}, {3, 2}, {3, 1}, {1, 4}, {2, 4}, {3, 4}}};

// The axis line (500, 150)-(550, 200) turned in 30 sectors from 0 to 360 degrees about the
// axis from (550, 150, 0) to (530, 200, 0), the body closed.
Wireframe Body() {
  const Point3D a{550, 150, 0}, b{530, 200, 0};
  const Points profile{{500, 150, 0}, {550, 200, 0}};
  constexpr int n = 2, sectors = 30;
  const double alpha =
      std::atan(static_cast<double>(a.y - b.y) / (a.x - b.x)) - std::numbers::pi / 2;
  const double step = 2 * std::numbers::pi / sectors;
  Points turned(n * (sectors + 1));
  for (int i = 0; i < n; ++i) {
    const Point3D moved = translateBy(profile[i], -b.x, -b.y, -b.z);
    const Point3D aligned = rotateAbout(moved, {}, alpha, 0, 0);
    turned[i] = rotateAbout(aligned, {0, aligned.y, 0}, 0, 0, 0);
  }
  for (int k = 1; k <= sectors; ++k) {
    for (int i = 0; i < n; ++i) {
      turned[k * n + i] = rotateAbout(turned[i], {0, turned[i].y, 0}, 0, k * step, 0);
    }
  }
  Wireframe body;
  const double c = std::cos(alpha), s = std::sin(alpha);
  for (int i = 0; i < n * sectors; ++i) {
    const Point3D& d = turned[i];
    const Point3D back{static_cast<std::int16_t>(std::lround(c * d.x - s * d.y)),
                       static_cast<std::int16_t>(std::lround(s * d.x + c * d.y)), d.z};
    body.points.push_back(translateBy(back, b.x, b.y, b.z));
  }
  body.edges.emplace_back(1, 2);
  for (int k = 1; k < sectors; ++k) body.edges.emplace_back(k * n + 2, k * n + 1);
  for (int k = 1; k < sectors; ++k) {
    for (int i = 1; i <= n; ++i) body.edges.emplace_back((k - 1) * n + i, k * n + i);
  }
  for (int i = 1; i <= n; ++i) body.edges.emplace_back(i, (sectors - 1) * n + i);
  return body;
}

// The body's points and then the pyramid's, 10 to the left, then moved by stepCount steps
// of round(-250 / stepCount).
Wireframe MergedAndMoved(const Wireframe& body, int stepCount) {
  Wireframe merged = body;
  const int offset = static_cast<int>(body.points.size());
  merged.points.insert(merged.points.end(), kPyramid.points.begin(), kPyramid.points.end());
  for (auto [i, j] : kPyramid.edges) merged.edges.emplace_back(i + offset, j + offset);
  const int move = stepCount * static_cast<int>(std::lround(-250.0 / stepCount));
  for (Point3D& p : merged.points) p.x = static_cast<std::int16_t>(p.x - 10 + move);
  return merged;
}

// The dynamics animation of stepCount div 2 + 1 steps: 180 degrees about y and 360 about z
// round the rounded mean point. The shape it leaves is the last step drawn on page 0: the
// last step for an even count, the one before it for an odd count, where the loop stops
// early so that its last picture is on page 0.
Wireframe Turned(const Wireframe& object, int stepCount) {
  const int steps = stepCount / 2 + 1;
  const int last = steps % 2 == 0 ? steps : steps - 1;
  double x = 0, y = 0, z = 0;
  for (const Point3D& p : object.points) {
    x += p.x;
    y += p.y;
    z += p.z;
  }
  const double count = static_cast<double>(object.points.size());
  const Point3D centre{static_cast<std::int16_t>(std::lround(x / count)),
                       static_cast<std::int16_t>(std::lround(y / count)),
                       static_cast<std::int16_t>(std::lround(z / count))};
  Wireframe turned = object;
  const double aboutZ = last * (2 * std::numbers::pi / steps);
  const double aboutY = last * (std::numbers::pi / steps);
  for (Point3D& p : turned.points) p = rotateAbout(p, centre, aboutZ, aboutY, 0);
  return turned;
}

Bytes ExpectedKadr1AfterDesigner(int stepCount) {
  Bytes out = Header(0, 0, 1.0);
  Words(out, {0x82F5, 3, 1});
  Object(out, kPyramid.points, kPyramid.edges);
  Words(out, {0x82F7, 11, 0x82F5, 1, 1});
  const Wireframe body = Body();
  Object(out, body.points, body.edges);
  const Wireframe merged = MergedAndMoved(body, stepCount);
  Object(out, merged.points, merged.edges);
  const Wireframe turned = Turned(merged, stepCount);
  Object(out, turned.points, turned.edges);
  Words(out, {0x82FA, 430, 40, 560, 120, 70, 40});
  return out;
}

// --- running the program ---

class SceneFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempDir("scene-files");
    ASSERT_FALSE(dir.empty());
    for (const char* name : {"quintor.win", "LITT.CHR", "TRIP.CHR"})
      fs::copy_file(StageDir() + "/" + name, dir + "/" + name);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the lecture until scene starts and stops it there with Esc.
  void RunUntilScene(int scene, std::vector<std::string> programArgs = {}) {
    std::vector<std::string> args{"--headless", "--press=Esc@scene:" + std::to_string(scene)};
    args.insert(args.end(), programArgs.begin(), programArgs.end());
    const ProgramRun run = RunProgram(StageDir() + "/quintor", args, dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
  }
  Bytes File(const std::string& name) const {
    std::ifstream in(dir + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string dir;
};

// The first offset where two byte strings differ, for the failure message.
std::string FirstDifference(const Bytes& got, const Bytes& want) {
  std::size_t i = 0;
  while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
  return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size()) +
         ", first difference at offset " + std::to_string(i);
}

TEST_F(SceneFilesTest, NonameHoldsTheFirstHalfOfTheFrameDesignerWhenSceneTwoStarts) {
  RunUntilScene(2);
  const Bytes got = File("noname.mgm"), want = ExpectedNoname();
  EXPECT_TRUE(got == want) << FirstDifference(got, want);
}

TEST_F(SceneFilesTest, TheTransformRewritesTheTriangleTopInPlace) {
  RunUntilScene(10);
  Bytes want = ExpectedNoname();
  // The triangle is the object after the rectangle: header 30, colour 4, rectangle
  // 2 + 2 + 1 + 24, colour 4, then its code, count and 1 bitmap byte; point 3's y.
  const std::size_t triangleTopY = 30 + 4 + 29 + 4 + 2 + 2 + 1 + 2 * 6 + 2;
  want[triangleTopY] = 20;
  const Bytes got = File("noname.mgm");
  EXPECT_TRUE(got == want) << FirstDifference(got, want);
}

class Kadr1AfterDesigner : public SceneFilesTest, public ::testing::WithParamInterface<int> {};

TEST_P(Kadr1AfterDesigner, HoldsTheObjectsInSpaceAndTheBlockMove) {
  const int stepCount = GetParam();
  RunUntilScene(2, {std::to_string(stepCount)});
  const Bytes got = File("kadr1.mgm"), want = ExpectedKadr1AfterDesigner(stepCount);
  EXPECT_TRUE(got == want) << FirstDifference(got, want);
}

// 30 moves the merged object 30 x -8 = -240; 25 moves it 25 x -10 = -250.
INSTANTIATE_TEST_SUITE_P(StepCounts, Kadr1AfterDesigner, ::testing::Values(30, 25));

TEST_F(SceneFilesTest, UndoLeavesKadr1WithTheHeaderAndTheFirstLine) {
  RunUntilScene(6);
  Bytes want = Header(0, 0, 1.0);
  Line(want, {100, 100, 0}, {250, 100, 0});
  const Bytes got = File("kadr1.mgm");
  EXPECT_TRUE(got == want) << FirstDifference(got, want);
}

// The header of "noname.mgm" carries the view of the map, zoom and restore scenes.
struct HeaderCase {
  int scene;  // stopped when it starts
  int originX, originY;
  double scale;
};

class NonameHeader : public SceneFilesTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(NonameHeader, CarriesTheViewTheScenesLeft) {
  const HeaderCase c = GetParam();
  RunUntilScene(c.scene);
  const Bytes got = File("noname.mgm");
  ASSERT_GE(got.size(), 30u);
  EXPECT_TRUE(Bytes(got.begin(), got.begin() + 30) == Header(c.originX, c.originY, c.scale));
}

INSTANTIATE_TEST_SUITE_P(Views, NonameHeader,
                         ::testing::Values(HeaderCase{15, 5, 96,
                                                      1.0},  // after the map: 10 pixels up at 0.1
                                           HeaderCase{16, 431, 0, 2.74},  // the rectangle zoomed in
                                           HeaderCase{17, 5, 96, 1.0}),   // the view restored
                         [](const ::testing::TestParamInfo<HeaderCase>& p) {
                           return "WhenScene" + std::to_string(p.param.scene) + "Starts";
                         });

}  // namespace
