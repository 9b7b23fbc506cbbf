// Gouges under cutter radius compensation: where the cutter cannot follow the programmed contour
// without cutting into the part.
//
// The run offsets each move by the cutter radius to the side of the compensation (G41 left of
// the direction of travel, G42 right). At an outside corner an arc around the corner joins the
// two offset paths, which keep their whole length; at an inside corner both end where they
// intersect, so the corner takes a stretch of each: r * |tan(turn / 2)| of a straight move next
// to a straight move, an angle of an arc, the stretch up to where the offset line meets the
// offset circle between a move and an arc. A move is a gouge when
// - the corners at its two ends take more than its length (or an arc's sweep): its offset path
//   runs backwards, and the cutter swings into the part beside it;
// - it is an arc whose offset runs inside it and whose radius is not larger than the cutter's:
//   the offset arc turns inside out;
// - at an inside corner its offset path and the next one's do not meet at all.
// A move that changes Z turns no corner at its start (the run takes it straight), and a
// compensation command or a block the run passes over ends the contour.
//
// The walk holds one move, the one before the current, with what the corner at its start takes:
// a move is judged when the corner at its end is known, so memory does not grow with the
// program. The cutter radius depends on the program's last unit command, which is known only at
// the end: every move is judged for the radius under each unit factor, and the end reports the
// gouges of the factor that holds.
//
// The geometry is the check's own, not the run's arithmetic: it works in doubles, which hold
// the whole-step coordinates exactly and round far below a step.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/finding_list.h"
#include "core/dialect.h"
#include "core/machine.h"

namespace rodida {

class GougeFindings {
 public:
  explicit GougeFindings(const std::string& cutterRadiusText);

  // A straight move of editor line `line` under the compensation `side` (CompSide: -1 left,
  // +1 right, 0 off).
  void Line(int32_t line, const TBlock& start, const TBlock& end, int32_t side);
  // An arc, clockwise (G2) or not (G3), whose line reads `text` (without blanks) under
  // `unitFactor`.
  void Arc(int32_t line, std::string_view text, int32_t unitFactor, const TBlock& start,
           const TBlock& end, bool clockwise, int32_t side);
  // A block that ends the contour.
  void Break();
  // Ends the walk: the gouges for the cutter radius under `unitFactor`, the program's last.
  void Report(int32_t unitFactor, FindingList& out);

  // A point or a direction in the plane, in steps.
  struct Vec {
    double x = 0;
    double y = 0;
  };

 private:
  // A move as its offset path sees it.
  struct Segment {
    int32_t line = 0;
    Vec end;               // the programmed end point: the corner after the move
    Vec startDir, endDir;  // tangents at both ends, of whole steps (so that a turn's sign is
                           // exact), not of length 1
    double length = 0;     // a straight move's length; an arc's sweep in radians
    int turn = 0;          // 0 straight, +1 counter-clockwise, -1 clockwise
    Vec centre;            // an arc's circle
    double radius = 0;
    double startAngle = 0;  // the arc's ends seen from its centre
    double endAngle = 0;
  };
  enum class Kind { kBackwards, kInsideOut, kNoMeeting };
  struct Gouge {
    Kind kind;
    int32_t line;
    int32_t startLine;  // the moves at its corners (the other move for kNoMeeting), 0 for none
    int32_t endLine;
    double startNeed;  // what the corners take of it (kBackwards)
    double endNeed;
    double length;  // its length or sweep (kBackwards), its radius (kInsideOut)
    bool arc;
  };
  // The cutter radius under one unit factor and the gouges it makes: the first ones told one
  // by one, the others counted.
  struct Candidate {
    int32_t factor;
    double radius;         // internal units; 0 when there is no cutter
    double startNeed = 0;  // what the corner at its start takes of the held move
    std::vector<Gouge> gouges;
    int64_t untold = 0;  // gouges after those
    int32_t firstUntold = 0;
    int32_t lastUntold = 0;
  };
  struct Needs {
    bool meet = true;
    double first = 0;   // of the move before the corner
    double second = 0;  // of the move after it
  };

  void Add(const Segment& next, Vec start, int32_t compSide, bool flat);
  Needs ArcCorner(const Segment& a, const Segment& b, double r) const;
  static double OffsetRadius(const Segment& arc, double r, int side);
  void Judge(Candidate& c, double endNeed, int32_t endLine) const;
  static void Record(Candidate& c, const Gouge& g);
  static std::string Text(const Gouge& g, const Candidate& c);

  std::array<Candidate, kUnitFactors.size()> candidates_;  // one for each unit factor
  bool holding_ = false;  // a move is held, and the contour may go on from it
  Segment held_;
  int32_t heldStartLine_ = 0;  // the move before the held one where a corner joins them, or 0
  int side_ = 0;               // +1 left of the direction of travel, -1 right
};

}  // namespace rodida
