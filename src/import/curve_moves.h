// Curves of the common dialect (arcs in any of its three planes, splines) written as the moves
// this dialect draws.
//
// This dialect's arcs lie in the XY plane. Its stepper walks an arc from its start until it
// meets the end, planning its steps by the angle between start and end; an arc whose end is its
// start is planned as a full turn and walked whole. So a full turn of the common dialect (an
// arc whose end is its start, or one of several turns P) is written a block a turn, each ending
// where it starts; only a turn of more than 100 mm radius, whose plan would pass the 16 bits the
// stepper counts it in, is written as two half arcs. An arc so short that its written end is its
// written start would be walked as a whole turn: it is written as a straight move. Arcs in the
// XZ and YZ planes and splines become straight moves within kChordTolerance of the curve, so
// that with their ends rounded to the hundredth they stay within 0.01 mm of it.
#pragma once

#include <string>
#include <vector>

#include "import/translation_writer.h"

namespace rodida {

inline constexpr Ext kChordTolerance = 0.005L;    // millimetres
inline constexpr Ext kLargestWholeTurn = 100.0L;  // millimetres of radius
// No curve is written as more moves than this (an arc of a million turns, a radius of the size
// of a country): it stops the import instead.
inline constexpr long kMostCurveMoves = 100000;

enum class ArcPlane { XY, XZ, YZ };  // G17, G18, G19

// A point in an arc's plane: its first and second coordinate and the one along the plane's axis,
// (X, Y; Z) in XY, (Z, X; Y) in XZ and (Y, Z; X) in YZ. A counter-clockwise arc turns from the
// first axis towards the second, as the common dialect turns it in each plane.
struct PlanePoint {
  Ext u = 0, v = 0, w = 0;
};
PlanePoint InPlane(ArcPlane plane, const Point3& p);
Point3 FromPlane(ArcPlane plane, const PlanePoint& p);

struct CommonArc {
  ArcPlane plane = ArcPlane::XY;
  Point3 from, to;               // millimetres
  Ext centreU = 0, centreV = 0;  // the centre in the plane's first and second coordinate
  bool clockwise = false;        // G2
  long turns = 1;                // P: an end equal to the start is one full turn
};

// The angle that the arc turns through, in radians: more than 2 pi for several turns.
Ext ArcSweep(const CommonArc& arc);

// How an arc of the XY plane is written: whole turns (blocks whose end is their start, or
// pairs of half arcs for a radius beyond kLargestWholeTurn), and the rest of it.
struct ArcTurns {
  long whole = 0;
  bool halves = false;
  Ext rest = 0;  // radians
};
ArcTurns TurnsOf(const CommonArc& arc);
// The note for an arc of the XY plane written as more than one block; null for the others.
const char* TurnsNote(const CommonArc& arc);

// One of the moves an arc is written as: in XY an arc, or a whole turn that ends where it starts
// (end's X and Y are the arc's start); in the other planes a straight move.
struct ArcMove {
  Point3 end;
  bool wholeTurn = false;
};

// The moves of the arc. Empty, with `error` saying why, when there would be more than
// kMostCurveMoves of them.
std::vector<ArcMove> ArcMoves(const CommonArc& arc, std::string& error);

// The ends of the moves that a spline is written as, after its start. Empty, with `error`
// saying why, when it cannot be written (more than kMostCurveMoves moves, points out of range).
// The cubic Bezier curve (G5) from `from` through the control points c1 and c2 to `to`, in the
// XY plane at from's Z; the quadratic one (G5.1) with one control point.
std::vector<Point3> CubicMoveEnds(const Point3& from, const Point3& c1, const Point3& c2,
                                  const Point3& to, std::string& error);
std::vector<Point3> QuadraticMoveEnds(const Point3& from, const Point3& control, const Point3& to,
                                      std::string& error);

// Writes the arc's moves. False when it cannot be written: `error` then says why, or is empty
// when the writer has reported a coordinate it cannot write.
bool WriteArc(TranslationWriter& writer, const CommonArc& arc, int line, std::string& error);
// Writes straight moves to the ends; false when there are none or the writer stops.
bool WriteLines(TranslationWriter& writer, const std::vector<Point3>& ends, int line);

}  // namespace rodida
