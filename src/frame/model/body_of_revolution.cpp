/*
 * Turns a wireframe profile about an axis into a body. revolveProfile asks for the angles,
 * buildBodyOfRevolution checks them, and Revolve computes the points in an aligned position where
 * a sector is a plain turn about y, then brings them back. Points stay in the caller's array, with
 * sector k starting at index k * n. Edges go to the shared edge bitmap, which must already hold
 * those of the profile, since JoinSectors copies them from there.
 */
#include "frame/model/body_of_revolution.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

#include "frame/format/edge_bitmap.h"
#include "frame/model/frame_seams.h"
#include "frame/model/wireframe.h"
#include "graph/graph.h"
#include "script/script.h"
#include "types/cp866.h"
#include "types/decimal_real.h"
#include "types/rounding.h"
#include "ui/button.h"
#include "ui/char_sets.h"
#include "ui/color_sets.h"
#include "ui/dialog.h"
#include "ui/dialog_run.h"

namespace {

constexpr std::uint8_t kButtonDepth = 3;
constexpr std::uint8_t kTextInset = 10;

// --- the dialog ---

RevolutionAnswers RunRevolutionDialog() {
  Dialog dialog;
  Button ok, cancel;
  DialogInit(dialog, 200, 100, 1, csPanel, " Тело вращения "_cp, csPanel, "", csPanel);
  ButtonInit(ok, 50, 60, "  Ok  ", csButton, csButton, kEnterKeyWord, 0, nullptr, kButtonDepth);
  ButtonInit(cancel, 140, 60, "Cancel", csButton, csButton, kEscKeyWord, 0, nullptr, kButtonDepth);
  DialogAddField(dialog, 10, 6, "Начальный угол :"_cp, csPanelTitle, kTextInset, "0", csValue,
                 false, realChars, 5, 20);
  DialogAddField(dialog, 10, 21, "Конечный угол  :"_cp, csPanelTitle, kTextInset, "360", csValue,
                 false, realChars, 5, 20);
  DialogAddField(dialog, 10, 36, "Замыкать тело  ?"_cp, csPanelTitle, kTextInset, "Д"_cp, csValue,
                 false, yesNoChars, 1, 1);
  DialogAddButton(dialog, ok);
  DialogAddButton(dialog, cancel);
  DialogDraw(dialog);
  RevolutionAnswers answers;
  DialogRun(dialog, answers.key);
  // Fields are numbered from 1 in the order they were added, and their texts are fetched before
  // DialogDone ends the dialog.
  answers.startAngle = DialogFieldValue(dialog, 1);
  answers.endAngle = DialogFieldValue(dialog, 2);
  answers.closeBody = DialogFieldValue(dialog, 3);
  ButtonDone(ok);
  ButtonDone(cancel);
  DialogDone(dialog);
  return answers;
}

// The language's conversion of a real: an optional sign, digits with an optional fraction,
// an optional exponent; nothing else, blanks in front allowed.
std::optional<double> RealValue(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "-" and
  // "." do not.
  if (mantissa == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return std::nullopt;
  }
  // Anything left over, a trailing blank included, makes the whole text invalid.
  if (i != text.size()) return std::nullopt;
  const std::optional<double> value = DecimalToDouble(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

bool AnswersYes(std::string_view text) {
  // Only the first character decides, and an empty answer means no.
  if (text.empty()) return false;
  const char c = text.front();
  return c == 'Y' || c == 'y' || c == "Д"_cp.view()[0] || c == "д"_cp.view()[0];
}

// --- the building ---

// The turn that brings the axis onto the y axis, about z by alpha and about x by beta.
struct Alignment {
  double alpha = 0, beta = 0;
};

Alignment AlignmentOf(Point3D axis) {
  Alignment a;
  // A zero component would be a zero divisor, so its angle stays 0. The axis (5, 5, 0) gives alpha
  // = 45 - 90 = -45 degrees and beta 0.
  if (axis.x != 0) a.alpha = std::atan(static_cast<double>(axis.y) / axis.x) - std::numbers::pi / 2;
  if (axis.z != 0) a.beta = std::atan(static_cast<double>(axis.y) / axis.z) + std::numbers::pi / 2;
  return a;
}

// The alignment undone in real arithmetic: the transposed rotation.
Point3D Unalign(Point3D d, const Alignment& a) {
  const double c1 = std::cos(a.alpha), s1 = std::sin(a.alpha);
  const double c3 = std::cos(a.beta), s3 = std::sin(a.beta);
  return {low16(roundHalfAway(c1 * d.x - s1 * c3 * d.y + s1 * s3 * d.z)),
          low16(roundHalfAway(s1 * d.x + c1 * c3 * d.y - c1 * s3 * d.z)),
          low16(roundHalfAway(s3 * d.y + c3 * d.z))};
}

// About the y axis through the point's own height.
Point3D TurnAboutY(Point3D p, double angle) {
  return rotateAbout(p, Point3D{0, p.y, 0}, 0, angle, 0);
}

// Edges number points from 1: point i of sector k is k * n + i, so with n = 4 point 2 of sector 3
// is 14. The scan reads pairs within 1..n and writes only to later sectors, so copied edges are
// never copied again.
void JoinSectors(int n, int sectors, bool closeBody) {
  for (int i = 1; i < n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      if (!hasEdge(i, j)) continue;
      for (int k = 1; k < sectors; ++k) setEdge(k * n + j, k * n + i);
    }
  }
  for (int k = 1; k < sectors; ++k) {
    for (int i = 1; i <= n; ++i) setEdge((k - 1) * n + i, k * n + i);
  }
  if (!closeBody) return;
  // Joins the last sector to the first, closing the gap that the loop above leaves open.
  for (int i = 1; i <= n; ++i) setEdge(i, (sectors - 1) * n + i);
}

void Revolve(Point3D a, Point3D b, Point3D* points, int n, int sectors, double start, double end,
             bool closeBody) {
  const Point3D axis{low16(a.x - b.x), low16(a.y - b.y), low16(a.z - b.z)};
  const Alignment alignment = AlignmentOf(axis);
  const Point3D origin{};
  for (int i = 0; i < n; ++i) {
    // b becomes the origin, so the turns that follow need no offset; it is added back at the end.
    const Point3D moved = translateBy(points[i], -b.x, -b.y, -b.z);
    points[i] = TurnAboutY(rotateAbout(moved, origin, alignment.alpha, 0, alignment.beta), start);
  }
  // The last sector kept stands one step before the end angle: 0 to 360 degrees in 30 sectors
  // gives steps of 12 and a last sector at 348.
  const double step = (end - start) / sectors;
  for (int k = 1; k <= sectors; ++k) {
    // Each sector is turned from sector 0 and not from its neighbour, so rounding errors do not
    // add up from sector to sector.
    for (int i = 0; i < n; ++i) points[k * n + i] = TurnAboutY(points[i], k * step);
  }
  // The extra copy made for k = sectors is left out here, and no edge refers to it.
  for (int i = 0; i < n * sectors; ++i) {
    points[i] = translateBy(Unalign(points[i], alignment), b.x, b.y, b.z);
  }
  JoinSectors(n, sectors, closeBody);
}

}  // namespace

bool revolveProfile(std::int16_t x1, std::int16_t y1, std::int16_t z1, std::int16_t x2,
                    std::int16_t y2, std::int16_t z2, Point3D* points, int n, int sectors) {
  script.scriptText = "p1000 mb1";
  script.scriptMode = true;
  const RevolutionAnswers answers = RunRevolutionDialog();
  return buildBodyOfRevolution({x1, y1, z1}, {x2, y2, z2}, points, n, sectors, answers);
}

bool buildBodyOfRevolution(Point3D a, Point3D b, Point3D* points, int n, int sectors,
                           const RevolutionAnswers& answers) {
  if (answers.key == 27) return false;
  // Drawing in XOR mode over edges already on the screen erases them. This comes before the
  // checks, so the profile is gone from the screen even when true is returned without a body.
  drawEdges(points, n, XORPut);
  const std::optional<double> start = RealValue(answers.startAngle);
  const std::optional<double> end = RealValue(answers.endAngle);
  if (!start || !end || answers.key != 13) return true;
  if (*end <= *start) {
    frameSeams.errorBox("Начальный угол больше конечного"_cp);
    return true;
  }
  // The copy for the sector past the last is computed too, so it must fit as well.
  if (n < 1 || sectors < 1 || n * (sectors + 1) > kMaxPoints) return true;
  constexpr double kRadiansPerDegree = std::numbers::pi / 180;
  Revolve(a, b, points, n, sectors, *start * kRadiansPerDegree, *end * kRadiansPerDegree,
          AnswersYes(answers.closeBody));
  return true;
}
