// Writes the translated program in this program's dialect, from moves given in absolute
// millimetres. The dialect reads X, Y, I and J in hundredths of a millimetre after G71 (the
// first line written) and Z as a whole number whose sign alone decides cut or travel, and it
// reads a coordinate a line leaves out as 0 in absolute mode. So every move is written with all
// three axes; X, Y and arc centres are rounded to the hundredth once, as absolute positions
// (relative moves are written as differences of those rounded positions, so no error adds up);
// Z is rounded to the nearest whole millimetre but never to 0 from a non-zero value, so its
// sign survives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/numeric.h"
#include "import/arc_plan.h"
#include "import/imported_program.h"

namespace rodida {

inline constexpr Ext kMillimetresPerInch = 25.4L;

struct Point3 {
  Ext x = 0, y = 0, z = 0;  // millimetres
};

class TranslationWriter {
 public:
  // Writes the leading "G71" into `out`.
  explicit TranslationWriter(ImportedProgram& out);

  void Comment(const std::string& text, int line);
  void Compensation(int side, int line);       // -1 left (G41), 0 off (G40), +1 right (G42)
  void Distance(bool relative, int line);      // G91 / G90
  bool Relative() const { return relative_; }  // the distance mode last written
  // A straight move (G1). False, with an error finding, when a coordinate is out of range.
  bool Line(const Point3& to, int line);
  // An arc in the XY plane around the centre (cx, cy), with Z fed to `to.z`, of less than a
  // full turn: one whose end is written as its start (a few thousandths of a millimetre long)
  // is written as a straight move, and one that the stepper would walk a turn too far
  // (arc_plan.h) in two parts.
  bool Arc(bool clockwise, const Point3& to, Ext cx, Ext cy, int line);
  // A full turn of the XY plane around (cx, cy), with Z fed to z: an arc whose end is its
  // start, as this program draws a whole circle.
  bool Turn(bool clockwise, Ext z, Ext cx, Ext cy, int line);
  void End(int line);
  // The note that inch values are written as millimetres, and what that costs.
  void NoteInches(int line);

  // Z as the dialect reads it: the whole number written for `z` millimetres (|z| < 2^23).
  static int64_t ZUnits(Ext z);

 private:
  struct Rounded {
    int64_t x = 0, y = 0, z = 0;
  };
  // A move of G`g` (G1, G2, G3) to `to`; `tail` (an arc's centre offsets) is at most two words
  // long.
  bool Move(char g, const Point3& to, int line, std::string_view tail);
  bool ToRounded(const Point3& to, Rounded& r, int line);
  bool ArcTo(bool clockwise, const Point3& to, const UnitPoint& centre, int line);
  bool ArcAcrossTheLeft(const WrittenArc& arc, const LeftCrossing& cut, const Point3& to, int line);
  bool ToUnits(Ext value, int64_t& units, int line, char axis);
  bool ToWholeUnits(Ext z, int64_t& units, int line);
  // Writes " X.. Y.. Z.." at `out`; returns its end.
  char* WriteAxes(char* out, const Rounded& to) const;
  void Add(std::string_view text, int line);

  ImportedProgram& out_;
  Rounded at_;
  bool relative_ = false;
  bool zNoted_ = false;
};

}  // namespace rodida
