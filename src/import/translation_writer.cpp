#include "import/translation_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

#include "import/number_text.h"

namespace rodida {

namespace {

// The dialect reads a word as a single-precision float before scaling it: beyond 2^23 a float
// no longer holds every hundredth of X and Y, nor every whole Z.
constexpr int64_t kMostUnits = int64_t{1} << 23;
// The longest number a move writes: a 64-bit whole number with its sign, a point and two
// decimals.
constexpr size_t kNumberRoom = 24;
// A move's G word and its three axes, each at its longest, and an arc's centre offsets after
// them (" I-167772.14 J-167772.14").
constexpr size_t kMoveTextRoom = 2 + 3 * (2 + kNumberRoom);
constexpr size_t kTailRoom = 2 * (2 + kNumberRoom);

// Writes `units` hundredths at `out` as a number with two decimals ("-12.05"); returns its end.
char* WriteHundredths(char* out, int64_t units) {
  const uint64_t magnitude = units < 0 ? 0 - static_cast<uint64_t>(units) : units;
  if (units < 0) *out++ = '-';
  out = std::to_chars(out, out + kNumberRoom, magnitude / 100).ptr;
  *out++ = '.';
  *out++ = static_cast<char>('0' + magnitude % 100 / 10);
  *out++ = static_cast<char>('0' + magnitude % 10);
  return out;
}

// Writes " " and the letter at `out`; returns its end.
char* WriteLetter(char* out, char letter) {
  *out++ = ' ';
  *out++ = letter;
  return out;
}

// `value` millimetres in hundredths, rounded; false when that is beyond what the dialect holds.
bool InHundredths(Ext value, int64_t& units) {
  const Ext hundredths = value * 100;
  if (!std::isfinite(hundredths) || std::fabs(hundredths) >= static_cast<Ext>(kMostUnits)) {
    return false;
  }
  units = Round(hundredths);
  return true;
}

// `z` millimetres as the whole number written for it; false when that is beyond what the
// dialect holds.
bool InWholeUnits(Ext z, int64_t& units) {
  if (!std::isfinite(z) || std::fabs(z) >= static_cast<Ext>(kMostUnits)) return false;
  units = TranslationWriter::ZUnits(z);
  return true;
}

}  // namespace

TranslationWriter::TranslationWriter(ImportedProgram& out) : out_(out) {
  Add("G71", 0);
}

int64_t TranslationWriter::ZUnits(Ext z) {
  // Halves away from 0, without a cast of std::round's value: that would switch the FPU's
  // rounding mode and back at every move.
  const int64_t nearest = NearestAwayFromZero(z);
  if (nearest == 0 && z != 0) return z < 0 ? -1 : 1;
  return nearest;
}

void TranslationWriter::Comment(const std::string& text, int line) {
  std::string clean;
  for (const char c : text) {
    // Control characters (a Ctrl-Z would end the program text) become blanks.
    clean += static_cast<unsigned char>(c) < 32 ? ' ' : c;
  }
  Add(";" + clean, line);
}

void TranslationWriter::Compensation(int side, int line) {
  Add(side < 0 ? "G41" : side > 0 ? "G42" : "G40", line);
}

void TranslationWriter::Distance(bool relative, int line) {
  relative_ = relative;
  Add(relative ? "G91" : "G90", line);
}

bool TranslationWriter::ToUnits(Ext value, int64_t& units, int line, char axis) {
  if (InHundredths(value, units)) return true;
  out_.findings.push_back({Severity::Error, line,
                           std::string(1, axis) + " beyond +-83886 mm cannot be written to "
                                                  "the hundredth of a millimetre"});
  return false;
}

bool TranslationWriter::ToWholeUnits(Ext z, int64_t& units, int line) {
  if (InWholeUnits(z, units)) return true;
  out_.findings.push_back(
      {Severity::Error, line, "Z beyond +-8388608 mm cannot be written as a whole number"});
  return false;
}

char* TranslationWriter::WriteAxes(char* out, const Rounded& to) const {
  const Rounded from = relative_ ? at_ : Rounded{};
  out = WriteHundredths(WriteLetter(out, 'X'), to.x - from.x);
  out = WriteHundredths(WriteLetter(out, 'Y'), to.y - from.y);
  out = WriteLetter(out, 'Z');
  return std::to_chars(out, out + kNumberRoom, to.z - from.z).ptr;
}

bool TranslationWriter::ToRounded(const Point3& to, Rounded& r, int line) {
  // Inline for every move; only a point out of range is converted again, with its error.
  if (InHundredths(to.x, r.x) && InHundredths(to.y, r.y) && InWholeUnits(to.z, r.z)) return true;
  return ToUnits(to.x, r.x, line, 'X') && ToUnits(to.y, r.y, line, 'Y') &&
         ToWholeUnits(to.z, r.z, line);
}

bool TranslationWriter::Move(char g, const Point3& to, int line, std::string_view tail) {
  Rounded r;
  if (!ToRounded(to, r, line)) return false;
  if (!zNoted_ && static_cast<Ext>(r.z) != to.z) {
    zNoted_ = true;
    out_.findings.push_back(
        {Severity::Note, line,
         "Z written in whole millimetres, rounded to the nearest but never to 0 (Z-0.5 becomes "
         "Z-1): Z is read here as a whole number, and only its sign tells cut from travel"});
  }
  char text[kMoveTextRoom + kTailRoom];
  text[0] = 'G';
  text[1] = g;
  char* out = WriteAxes(text + 2, r);
  if (!tail.empty()) out = std::copy(tail.begin(), tail.end(), out);
  Add(std::string_view(text, static_cast<size_t>(out - text)), line);
  at_ = r;
  return true;
}

bool TranslationWriter::Line(const Point3& to, int line) {
  return Move('1', to, line, "");
}

bool TranslationWriter::Arc(bool clockwise, const Point3& to, Ext cx, Ext cy, int line) {
  int64_t centreX = 0, centreY = 0;
  Rounded end;
  if (!ToUnits(cx, centreX, line, 'I') || !ToUnits(cy, centreY, line, 'J') ||
      !ToRounded(to, end, line)) {
    return false;
  }
  // An arc whose written end is its start would be walked here as a whole circle.
  if (end.x == at_.x && end.y == at_.y) return Line(to, line);
  const WrittenArc arc{{at_.x, at_.y}, {centreX, centreY}, {end.x, end.y}, clockwise};
  if (const auto cut = CrossingToCut(arc)) return ArcAcrossTheLeft(arc, *cut, to, line);
  return ArcTo(clockwise, to, arc.centre, line);
}

bool TranslationWriter::ArcTo(bool clockwise, const Point3& to, const UnitPoint& centre, int line) {
  // The centre offsets are taken from the rounded start, so the written centre is the rounded
  // centre.
  char offsets[kTailRoom];
  char* out = WriteHundredths(WriteLetter(offsets, 'I'), centre.x - at_.x);
  out = WriteHundredths(WriteLetter(out, 'J'), centre.y - at_.y);
  return Move(clockwise ? '2' : '3', to, line,
              std::string_view(offsets, static_cast<size_t>(out - offsets)));
}

bool TranslationWriter::ArcAcrossTheLeft(const WrittenArc& arc, const LeftCrossing& cut,
                                         const Point3& to, int line) {
  const Ext startZ = static_cast<Ext>(at_.z);
  const auto on = [&](const UnitPoint& p) {
    const Ext along = FractionAlong(arc, p);
    return Point3{static_cast<Ext>(p.x) / 100, static_cast<Ext>(p.y) / 100,
                  startZ + (to.z - startZ) * along};
  };
  // The parts before and after the cut, where the arc reaches beyond the cut's points (counted
  // across the centre's row in the arc's direction: downwards counter-clockwise).
  const int64_t down = arc.clockwise ? -1 : 1;
  const auto across = [&](const UnitPoint& p) { return down * (arc.centre.y - p.y); };
  const bool partBefore = across(arc.start) < across(cut.before);
  const bool partAfter = across(arc.end) > across(cut.after);
  const bool joined = cut.before.x == cut.after.x && cut.before.y == cut.after.y;
  if (partBefore && !ArcTo(arc.clockwise, on(cut.before), arc.centre, line)) return false;
  if ((!joined || !partAfter) && !Line(partAfter ? on(cut.after) : to, line)) return false;
  return !partAfter || ArcTo(arc.clockwise, to, arc.centre, line);
}

bool TranslationWriter::Turn(bool clockwise, Ext z, Ext cx, Ext cy, int line) {
  int64_t centreX = 0, centreY = 0;
  if (!ToUnits(cx, centreX, line, 'I') || !ToUnits(cy, centreY, line, 'J')) return false;
  const Point3 start{static_cast<Ext>(at_.x) / 100, static_cast<Ext>(at_.y) / 100, z};
  return ArcTo(clockwise, start, {centreX, centreY}, line);
}

void TranslationWriter::End(int line) {
  Add("E", line);
}

void TranslationWriter::NoteInches(int line) {
  out_.findings.push_back({Severity::Note, line,
                           "inch values converted to millimetres under G71: inch mode here "
                           "resolves only 1/39 inch (0.65 mm), millimetres 0.01 mm"});
}

void TranslationWriter::Add(std::string_view text, int line) {
  out_.lines.push_back(text, line);
}

}  // namespace rodida
