// Contours for the gouge tests, in millimetres: notches, steps, rectangles, pockets with
// rounded corners, slots, stars and moves meeting arcs, each under G41 or G42, with the cutter
// radii just below, at and just above the radius from which the cutter cannot follow it.
//
// Each becomes a program of this dialect (G71; the approach, the plunge at the contour's start,
// the contour at Z -1, the retract: the contour's first move has no corner at its start and its
// last none at its end) and one for LinuxCNC's rs274 that judges the same contour: the cutter
// comes in along the first move's direction and leaves along the last one's, on the offset path
// already, so that neither the lead-in nor the lead-out turns a corner.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/host.h"

namespace rodida {

// A move to (x, y): straight, or an arc (clockwise for G2) around the start plus (i, j).
struct ContourStep {
  char kind;  // 'L' straight, 'A' arc
  double x, y;
  double i = 0, j = 0;
  bool clockwise = false;
};

struct Contour {
  const char* name;
  CompensationSide side;  // kLeft (G41) or kRight (G42)
  double startX, startY;
  std::vector<ContourStep> steps;
  std::vector<const char*> radii;  // cutter radius texts (tenths of a millimetre) to try
  // A radius of the list at which the offset path shrinks exactly to a point and rs274 decides
  // by the rounding of its arithmetic (this check by the exact figures: it follows the path).
  const char* peerRounds = "";
};

// A contour in a test's name and messages: its name.
inline void PrintTo(const Contour& contour, std::ostream* out) {
  *out << contour.name;
}

const std::vector<Contour>& GougeContours();
const Contour& GougeContour(const std::string& name);

// The editor line of the contour's first move in its program; move k is on line k + this.
constexpr int kFirstMoveLine = 6;

// The program of this dialect that cuts the contour.
std::string ContourProgram(const Contour& contour);

// The same contour for rs274 with a cutter of `radius` millimetres (G41.1 or G42.1).
std::string LinuxCncProgram(const Contour& contour, double radius);

}  // namespace rodida
