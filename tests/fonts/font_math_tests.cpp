// The cosine table, sine and cosine of whole degrees, the bisection arc sine and the
// rotation of font offsets by the text angle.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "fonts/font_math.h"
#include "fonts/font_state.h"
#include "fonts/stroked_text.h"

namespace {

class FontMathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFonts();
    initFontTables();
  }
  void TearDown() override { ResetFonts(); }
};

TEST_F(FontMathTest, CosineAndSineFollowTheQuadrantsForAnyWholeDegree) {
  for (int a : {0,   1,   30,  89,  90,  91, 135, 179, 180,  181,  250,  269,  270,
                300, 359, 360, 450, 719, -1, -30, -90, -135, -200, -300, -450, -719}) {
    SCOPED_TRACE(a);
    const double rad = a * std::numbers::pi / 180.0;
    EXPECT_NEAR(cosDeg(a), std::cos(rad), 1e-12);
    EXPECT_NEAR(sinDeg(a), std::sin(rad), 1e-12);
  }
}

TEST_F(FontMathTest, ArcSineResolvesWholeDegreesAndNeverReachesTheEndsOfItsRange) {
  struct Case {
    double v;
    int degrees;
  };
  for (const Case& c : {Case{1.0, 88}, Case{0.0, 1}, Case{0.5, 30}, Case{-0.5, -30},
                        Case{std::sin(45 * std::numbers::pi / 180), 45}, Case{-1.0, -88},
                        Case{0.8, 54}}) {  // 53.13 degrees, bisected to 54
    SCOPED_TRACE(c.v);
    EXPECT_EQ(arcsinDeg(c.v), c.degrees);
  }
}

TEST_F(FontMathTest, ArcSineEndsForValuesNoSineHas) {
  for (double v : {2.0, -7.5, std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(v);
    const int a = arcsinDeg(v);
    EXPECT_GE(a, -89);
    EXPECT_LE(a, 89);
  }
}

TEST_F(FontMathTest, RoundingGoesHalfAwayFromZeroAndStaysInSixteenBits) {
  struct Case {
    double v;
    int rounded;
  };
  for (const Case& c :
       {Case{18.5, 19}, Case{-18.5, -19}, Case{2.4999, 2}, Case{-0.5, -1}, Case{1e9, 32767},
        Case{-1e9, -32768}, Case{std::numeric_limits<double>::infinity(), 32767},
        Case{std::numeric_limits<double>::quiet_NaN(), 0}}) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(roundInt16(c.v), c.rounded);
  }
}

TEST_F(FontMathTest, RotationTurnsOffsetsCounterClockwiseThroughTheTable) {
  struct Case {
    int angle, x, y, rx, ry;
  };
  const Case cases[] = {
      {0, 10, 0, 10, 0},    // the arc sine of 0 is 1 degree, too little to show
      {0, 40, 0, 40, 1},    // ... until the length is near 30
      {90, 10, 0, 0, 10},   // (x, y) upwards: y grows up
      {90, 3, 4, -4, 3},    // a 3-4-5 triangle turned a quarter
      {90, 0, 10, -10, 0},  // arcsinDeg(1) is 88: the result is 2 degrees off
      {180, 10, 0, -10, 0}, {0, -10, 0, -10, 0},  // the left half plane goes the other way round
      {45, -6, -8, 2, -10}, {30, 0, 0, 0, 0},     // the origin stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "angle " << c.angle << " (" << c.x << ", " << c.y << ")");
    fonts.textSettings.angle = static_cast<std::int16_t>(c.angle);
    EXPECT_EQ(rotateX(c.x, c.y), c.rx);
    EXPECT_EQ(rotateY(c.x, c.y), c.ry);
  }
}

}  // namespace
