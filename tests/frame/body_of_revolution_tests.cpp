// The body of revolution: the dialog run under its own script, the copies of the profile
// turned about the axis, the edges between the sectors, the closing edges, the error box
// for a start angle not below the end angle, and what each refusal leaves on the screen.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "demo/pointer.h"
#include "frame/format/edge_bitmap.h"
#include "frame/frame_fixture.h"
#include "frame/model/body_of_revolution.h"
#include "frame/model/frame_seams.h"
#include "frame/model/wireframe.h"
#include "graph/graph.h"
#include "script/script.h"
#include "script/widget_context.h"
#include "types/cp866.h"
#include "ui/boxes.h"

namespace {

constexpr int kSectors = 30;

std::vector<std::string> errorMessages;

void RecordError(std::string_view message) {
  errorMessages.emplace_back(message);
}

class BodyOfRevolutionTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    BuildPointerShapes();
    errorMessages.clear();
    frameSeams.errorBox = RecordError;
  }

  // A two-point profile with its edge, drawn in copy mode in colour 15.
  void Profile(Point3D a, Point3D b) {
    points = {};
    points[0] = a;
    points[1] = b;
    clearEdges();
    setEdge(1, 2);
    SetColor(15);
    drawEdges(points.data(), 2, CopyPut);
  }

  int EdgeCount(int n) const {
    int edges = 0;
    for (int i = 1; i < n; ++i)
      for (int j = i + 1; j <= n; ++j) edges += hasEdge(i, j) ? 1 : 0;
    return edges;
  }

  PointArray points{};
};

RevolutionAnswers Answers(std::string_view start, std::string_view end, std::string_view close,
                          std::uint8_t key = 13) {
  RevolutionAnswers a;
  a.key = key;
  a.startAngle = start;
  a.endAngle = end;
  a.closeBody = close;
  return a;
}

// The turns use truncated 8.8 factors, which shorten or stretch a distance by a few
// percent, and every coordinate is rounded.
double Tolerance(double distance) {
  return 0.08 * distance + 1;
}

// Distance of p from the line through a and b.
double DistanceFromAxis(Point3D p, Point3D a, Point3D b) {
  const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
  const double vx = p.x - a.x, vy = p.y - a.y, vz = p.z - a.z;
  const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
  return std::sqrt(cx * cx + cy * cy + cz * cz) / std::sqrt(ux * ux + uy * uy + uz * uz);
}

TEST_F(BodyOfRevolutionTest, TheDialogRunsUnderItsOwnScriptAndTheBodyIsClosed) {
  Profile({10, 0, 0}, {10, 100, 0});
  script.scriptMode = false;
  script.scriptText = "_\033";  // would cancel; the builder puts its own script in
  EXPECT_TRUE(revolveProfile(0, 100, 0, 0, 0, 0, points.data(), 2, kSectors));
  EXPECT_TRUE(script.scriptMode);
  EXPECT_TRUE(script.scriptText.empty());
  // One profile edge per sector, 58 between neighbouring sectors, 2 closing the body.
  EXPECT_EQ(EdgeCount(2 * kSectors), 30 + 58 + 2);
  // About the vertical axis every copy keeps its height and, within what the truncated
  // 8.8 sines and cosines allow, its distance of 10.
  for (int i = 0; i < 2 * kSectors; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(points[i].y, i % 2 == 0 ? 0 : 100);
    EXPECT_NEAR(std::hypot(points[i].x, points[i].z), 10, Tolerance(10));
  }
  EXPECT_NEAR(points[2 * 15].x, -10, 1);  // half way round
  EXPECT_NEAR(points[2 * 15].z, 0, 1);
  EXPECT_TRUE(errorMessages.empty());
}

TEST_F(BodyOfRevolutionTest, CopiesTurnAboutATiltedAxis) {
  // The lecture's axis; a point on it stays there, one off it keeps its distance.
  const Point3D a{550, 150, 0}, b{530, 200, 0};
  Profile({540, 175, 0}, {500, 150, 0});
  const double radius = DistanceFromAxis({500, 150, 0}, a, b);
  ASSERT_TRUE(buildBodyOfRevolution(a, b, points.data(), 2, kSectors, Answers("0", "360", "Д"_cp)));
  for (int k = 0; k < kSectors; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(DistanceFromAxis(points[2 * k], a, b), 0, 2.5);
    EXPECT_NEAR(DistanceFromAxis(points[2 * k + 1], a, b), radius, Tolerance(radius));
  }
  // A quarter turn takes the off-axis point out of the screen plane.
  EXPECT_GT(std::abs(points[2 * 7 + 1].z), radius - 3);
}

TEST_F(BodyOfRevolutionTest, WhatEachAnswerBuilds) {
  struct Case {
    const char* what;
    RevolutionAnswers answers;
    int sectors;
    bool result;
    bool built;
    int edges;  // of 2 * sectors points, when built
    bool error;
    bool profileErased;
  };
  const Case cases[] = {
      {"closed", Answers("0", "360", "Д"_cp), kSectors, true, true, 90, false, true},
      {"closed by y", Answers("0", "360", "y"), kSectors, true, true, 90, false, true},
      {"open: the last sector is not joined to the first", Answers("0", "360", "N"), kSectors, true,
       true, 88, false, true},
      {"a half turn", Answers("-90", "90", "н"_cp), 4, true, true, 4 + 6, false, true},
      {"start equal to end", Answers("90", "90", "Д"_cp), kSectors, true, false, 0, true, true},
      {"start above end", Answers("100", "90", "Д"_cp), kSectors, true, false, 0, true, true},
      {"a start that is not a number", Answers("abc", "360", "Д"_cp), kSectors, true, false, 0,
       false, true},
      {"an end that is not a number", Answers("0", "3.6.0", "Д"_cp), kSectors, true, false, 0,
       false, true},
      {"cancelled", Answers("0", "360", "Д"_cp, 27), kSectors, false, false, 0, false, false},
      {"more copies than the buffers hold", Answers("0", "360", "Д"_cp), 200, true, false, 0, false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    errorMessages.clear();
    SetViewPort(0, 0, 639, 349, ClipOn);
    ClearDevice();
    Profile({300, 100, 0}, {300, 200, 0});
    EXPECT_EQ(
        buildBodyOfRevolution({250, 100, 0}, {250, 200, 0}, points.data(), 2, c.sectors, c.answers),
        c.result);
    EXPECT_EQ(points[2].x != 0 || points[2].y != 0, c.built);
    if (c.built) {
      EXPECT_EQ(EdgeCount(2 * c.sectors), c.edges);
    }
    if (c.built && c.edges == 88) {
      EXPECT_FALSE(hasEdge(1, 2 * (kSectors - 1) + 1));
    }
    EXPECT_EQ(
        errorMessages,
        c.error ? std::vector<std::string>{std::string("Начальный угол больше конечного"_cp.view())}
                : std::vector<std::string>{});
    EXPECT_EQ(Pixel(300, 150), c.profileErased ? 0 : 15);
  }
}

}  // namespace
