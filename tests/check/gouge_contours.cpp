#include "gouge_contours.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace rodida {

namespace {

constexpr CompensationSide kG41 = CompensationSide::kLeft;
constexpr CompensationSide kG42 = CompensationSide::kRight;

ContourStep L(double x, double y) {
  return {'L', x, y};
}
ContourStep G2(double x, double y, double i, double j) {
  return {'A', x, y, i, j, true};
}
ContourStep G3(double x, double y, double i, double j) {
  return {'A', x, y, i, j, false};
}

// A number as a program writes it: up to six decimals, no trailing zeros.
std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", value);
  std::string number(text);
  number.erase(number.find_last_not_of('0') + 1);
  if (number.back() == '.') number.pop_back();
  return number == "-0" ? "0" : number;
}

struct Direction {
  double x, y;
};

// The direction of travel of `step` (which starts at (x, y)) at its start or its end, of
// length 1.
Direction DirectionOf(const ContourStep& step, double x, double y, bool atEnd) {
  if (step.kind == 'L') {
    const double length = std::hypot(step.x - x, step.y - y);
    return {(step.x - x) / length, (step.y - y) / length};
  }
  const double cx = x + step.i, cy = y + step.j;
  const double px = atEnd ? step.x : x, py = atEnd ? step.y : y;
  const double radius = std::hypot(px - cx, py - cy);
  const double rx = (px - cx) / radius, ry = (py - cy) / radius;
  return step.clockwise ? Direction{ry, -rx} : Direction{-ry, rx};
}

// The offset of the cutter's centre from the contour, for the direction of travel `d`.
Direction Offset(const Contour& contour, Direction d, double radius) {
  return contour.side == kG41 ? Direction{-d.y * radius, d.x * radius}
                              : Direction{d.y * radius, -d.x * radius};
}

std::string Move(const ContourStep& step) {
  if (step.kind == 'L') return "G1 X" + Number(step.x) + " Y" + Number(step.y);
  return std::string(step.clockwise ? "G2" : "G3") + " X" + Number(step.x) + " Y" + Number(step.y) +
         " I" + Number(step.i) + " J" + Number(step.j);
}

}  // namespace

const std::vector<Contour>& GougeContours() {
  static const std::vector<Contour> contours = {
      // A plate with a notch 20 wide: both corners at its bottom are inside corners.
      {"notch",
       kG41,
       0,
       0,
       {L(0, 80), L(50, 80), L(50, 60), L(70, 60), L(70, 80), L(120, 80), L(120, 0)},
       {"99", "100", "101"}},
      // The same plate with the cutter inside it: the notch's sides are 20 long, between an
      // inside and an outside corner.
      {"notch-inside",
       kG42,
       0,
       0,
       {L(0, 80), L(50, 80), L(50, 60), L(70, 60), L(70, 80), L(120, 80), L(120, 0)},
       {"150", "199", "200", "201"}},
      {"notch-g42",
       kG42,
       0,
       0,
       {L(0, -80), L(50, -80), L(50, -60), L(70, -60), L(70, -80), L(120, -80), L(120, 0)},
       {"99", "100", "101"}},
      // A step 10 high: one inside and one outside corner.
      {"step",
       kG41,
       0,
       0,
       {L(0, 50), L(30, 50), L(30, 60), L(80, 60), L(80, 0)},
       {"99", "100", "101"}},
      // A rectangular pocket 40 by 20, the cutter inside.
      {"rectangle-pocket",
       kG41,
       20,
       0,
       {L(40, 0), L(40, 20), L(0, 20), L(0, 0), L(20, 0)},
       {"99", "100", "101"}},
      // A pocket 60 by 40 whose corners are arcs of radius 5.
      {"rounded-pocket",
       kG41,
       5,
       0,
       {L(55, 0), G3(60, 5, 0, 5), L(60, 35), G3(55, 40, -5, 0), L(5, 40), G3(0, 35, 0, -5),
        L(0, 5), G3(5, 0, 5, 0)},
       {"49", "50"}},
      // A slot 10 wide with round ends, inside and outside.
      {"slot-pocket",
       kG41,
       5,
       0,
       {L(45, 0), G3(45, 10, 0, 5), L(5, 10), G3(5, 0, 0, -5)},
       {"49", "50"}},
      {"slot-outside",
       kG42,
       5,
       0,
       {L(45, 0), G3(45, 10, 0, 5), L(5, 10), G3(5, 0, 0, -5)},
       {"50", "500"}},
      // A star of four points: inside, its points are inside corners (the half-turn's tangent is
      // 3); outside, the corners between them are (tangent 0.5). Each edge is sqrt(1000) long.
      {"star-pocket",
       kG41,
       40,
       0,
       {L(10, 10), L(0, 40), L(-10, 10), L(-40, 0), L(-10, -10), L(0, -40), L(10, -10), L(40, 0)},
       {"105", "106"}},
      {"star-outside",
       kG42,
       40,
       0,
       {L(10, 10), L(0, 40), L(-10, 10), L(-40, 0), L(-10, -10), L(0, -40), L(10, -10), L(40, 0)},
       {"632", "633"}},
      // A half circle bulging out of a straight edge, followed by a move 4 long: the offset line
      // meets the offset circle sqrt(100 + 20 r) - 10 before the corner, 4 at r = 4.8.
      {"bay", kG41, -30, 0, {L(0, 0), G2(20, 0, 10, 0), L(24, 0)}, {"47", "48", "49"}},
      {"bay-g42", kG42, -30, 0, {L(0, 0), G3(20, 0, 10, 0), L(24, 0)}, {"47", "48", "49"}},
      // The same with a move 30 long before it and a second arc: 30 before the corner at r = 75.
      {"cusp",
       kG41,
       -30,
       0,
       {L(0, 0), G2(20, 0, 10, 0), G2(30, 0, 5, 0), L(60, 0)},
       {"749", "750", "751"},
       "750"},
      // The other side: the small arc (radius 5) is then inside the cutter's path.
      {"cusp-g42",
       kG42,
       -30,
       0,
       {L(0, 0), G2(20, 0, 10, 0), G2(30, 0, 5, 0), L(60, 0)},
       {"49", "50"}},
      // An arc curling back over the move before it: the offsets of the two meet only while the
      // cutter fits between them, up to r = 5.
      {"hook", kG41, -30, 0, {L(0, 0), G3(-10, 10, -10, 0), L(-40, 10)}, {"49", "50", "51"}},
      // An S of two arcs: the first (radius 10) has the cutter inside.
      {"s-curve",
       kG41,
       -30,
       0,
       {L(0, 0), G3(10, 10, 0, 10), G2(30, 10, 10, 0), L(30, -20)},
       {"99", "100"}},
      // An arc followed by a move 6 long at an inside corner: 6 at r = 4.2.
      {"arc-then-short-move",
       kG41,
       -30,
       0,
       {L(0, 0), G3(10, 10, 0, 10), L(4, 10), L(4, 30)},
       {"41", "42", "43"}},
      // Arcs meeting at inside corners, the short middle one taken from both ends.
      {"scallops",
       kG41,
       0,
       0,
       {G2(16, 0, 8, -6), G2(22, 0, 3, -4), G2(38, 0, 8, -6)},
       {"116", "117"}},
      // An arc (radius 25, 53 degrees) between inside corners, taken from both ends.
      {"arc-between-corners",
       kG41,
       -40,
       0,
       {L(0, 0), G3(10, 20, -15, 20), L(-8, 44)},
       {"159", "160"}},
  };
  return contours;
}

const Contour& GougeContour(const std::string& name) {
  for (const Contour& contour : GougeContours()) {
    if (contour.name == name) return contour;
  }
  throw std::invalid_argument("no contour " + name);
}

std::string ContourProgram(const Contour& contour) {
  const std::string start = "X" + Number(contour.startX) + " Y" + Number(contour.startY);
  std::string program = "G71\r\nG90\r\n";
  program += contour.side == kG41 ? "G41\r\n" : "G42\r\n";
  program += "G1 " + start + " Z5\r\nG1 " + start + " Z-1\r\n";
  for (const ContourStep& step : contour.steps) program += Move(step) + " Z-1\r\n";
  const ContourStep& last = contour.steps.back();
  program += "G1 X" + Number(last.x) + " Y" + Number(last.y) + " Z5\r\nG40\r\nE\r\n";
  return program;
}

std::string LinuxCncProgram(const Contour& contour, double radius) {
  constexpr double kLead = 100;
  const ContourStep& first = contour.steps.front();
  const Direction in = DirectionOf(first, contour.startX, contour.startY, false);
  const Direction inOffset = Offset(contour, in, radius);
  // rs274 ends the entry move (the first after G41.1) somewhat past the offset point it aims
  // at; a straight lead-in as long again takes that up before the contour begins.
  const double leadX = contour.startX - kLead * in.x, leadY = contour.startY - kLead * in.y;
  const double fromX = leadX - kLead * in.x + inOffset.x, fromY = leadY - kLead * in.y + inOffset.y;
  std::string program = "G21 G17 G90 G64\nG0 X" + Number(fromX) + " Y" + Number(fromY) + "\n";
  program += std::string(contour.side == kG41 ? "G41.1" : "G42.1") + " D" + Number(2 * radius) +
             "\nG1 X" + Number(leadX) + " Y" + Number(leadY) + " F100\n";
  program += "G1 X" + Number(contour.startX) + " Y" + Number(contour.startY) + "\n";
  double x = contour.startX, y = contour.startY;
  Direction out = in;
  for (const ContourStep& step : contour.steps) {
    program += Move(step) + "\n";
    out = DirectionOf(step, x, y, true);
    x = step.x;
    y = step.y;
  }
  const Direction outOffset = Offset(contour, out, radius);
  program += "G40\nG1 X" + Number(x + kLead * out.x + outOffset.x) + " Y" +
             Number(y + kLead * out.y + outOffset.y) + "\nM2\n";
  return program;
}

}  // namespace rodida
