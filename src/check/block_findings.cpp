#include "check/block_findings.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "check/check_line.h"
#include "check/cutter_width.h"
#include "check/gouge_findings.h"
#include "check/plain_line.h"
#include "check/plain_moves.h"
#include "check/word_findings.h"
#include "core/angle.h"
#include "core/dialect.h"
#include "core/numeric.h"
#include "core/trig.h"
#include "log/sim_log.h"
#include "reader/block_decoder.h"
#include "reader/line_source.h"
#include "reader/line_words.h"
#include "reader/read_context.h"
#include "reader/words.h"
#include "run/draw_run.h"
#include "run/headless_host.h"

namespace rodida {

namespace {

struct Walk {
  explicit Walk(const std::string& cutterRadiusText) : gouges(cutterRadiusText) {}
  int32_t side = 0;  // the compensation the program has selected so far
  bool anyMove = false;
  bool anyCut = false;
  GougeFindings gouges;
  WordFindings words;
  PlainMoves plainMoves;
  std::string text;            // a plain line without its blanks, where its findings read it
  int32_t matchTolerance = 3;  // how near the arc walk comes to a point to meet it
  // For the cutter's width and the summary: the path's box, the editor line of the last unit
  // command, the first Z word below 0 that is read as Z 0 (as written) and its line.
  ProgramExtent extent;
  int32_t unitLine = 0;
  int32_t roundedZLine = 0;
  std::string roundedZ;
};

void PlaceholderFindings(const CheckLine& line, std::string_view source, CompensationSide side,
                         FindingList& out) {
  std::string words;
  CopyWithoutBlanks(source, words);
  if (side == CompensationSide::kOff) {
    out.Warn(line.EditorLine(),
             "\"G4?\" becomes G40: the compensation is set to \"keine\", so the program runs "
             "without cutter radius compensation");
  }
  if (words != "G4?") {
    out.Warn(line.EditorLine(), "\"G4?\" replaces the whole line: \"" + words +
                                    "\" becomes just the compensation command");
  }
}

struct Axis {
  char letter;
  int32_t was;
  int32_t factor;
  float LineWords::*single;  // the decoder's single of the word
};

// A word whose steps leave the 32-bit range: the word as written, its steps (`exact`, a whole
// number of steps however large) and the steps it wraps to, also in the program's unit.
void WrapFinding(const CheckLine& line, char letter, Ext exact, int32_t wrapped, int32_t factor,
                 FindingList& out) {
  const std::string number = WordText(line.text, letter);
  const std::string what = letter == 'R' ? "a radius" : "a coordinate";
  out.Repeated({CauseKind::kWraps, static_cast<unsigned char>(letter)},
               line.EditorLineAt(line.text.find(letter)), [&] {
                 return "\"" + std::string(1, letter) + number + "\" comes to " +
                        UnitsText(static_cast<double>(exact)) +
                        " steps, beyond the 32-bit range of " + what + ": it wraps to " +
                        std::to_string(wrapped) + " steps (" + std::string(1, letter) +
                        UnitsOf(wrapped, factor) + ")";
               });
}

// Whether the axis' word leaves the 32-bit range, and then its finding: a double holds the
// sum closely enough to tell.
void AxisWrapFindings(const CheckLine& line, const Machine& m, const Axis& axis, FindingList& out) {
  const float single =
      line.words != nullptr ? line.words->*axis.single : WordSingle(line.text, axis.letter);
  const double exact =
      static_cast<double>(single) * axis.factor + static_cast<double>(m.RelativeMode) * axis.was;
  // An infinite word is reported with the word's number (it counts 0, which fits).
  if (!std::isfinite(exact) || std::fabs(exact) < 2147483647.5) return;
  const int32_t wrapped = Add32(ScaledWord(single, axis.factor), Mul32(m.RelativeMode, axis.was));
  WrapFinding(line, axis.letter, exact, wrapped, axis.factor, out);
}

// Seven digits times 100 (the largest unit factor) plus a coordinate below 2^30 stay in range:
// the common case needs no arithmetic to tell that the axis' word does not wrap.
static_assert(*std::max_element(kUnitFactors.begin(), kUnitFactors.end()) <= 100,
              "seven digits of a word no longer stay in range");
bool NearEnough(int32_t was) {
  return std::abs(int64_t{was}) < (int64_t{1} << 30);
}
bool CannotWrap(unsigned letters, int32_t was) {
  return letters != WordFindings::kUnknownLetters && (letters & WordFindings::kSmallNumbers) != 0 &&
         NearEnough(was);
}

// Whether the line gives all three axes in small numbers, and none can wrap: the common move.
bool AllAxesFit(unsigned letters, const TBlock& before) {
  constexpr unsigned kAxes = LetterBit('X') | LetterBit('Y') | LetterBit('Z');
  constexpr unsigned kWanted = kAxes | WordFindings::kSmallNumbers;
  return letters != WordFindings::kUnknownLetters && (letters & kWanted) == kWanted &&
         NearEnough(before.X) && NearEnough(before.Y) && NearEnough(before.Z);
}

// Whether a Z word's value has a fraction: Z is read as a whole number of program units.
bool HasFraction(float z) {
  // From 2^23 on every single is whole.
  return std::fabs(z) < 0x1p23f &&
         static_cast<double>(z) != static_cast<double>(std::llrint(static_cast<double>(z)));
}

// A Z word with a fraction, told with what it is read as; the first below 0 that is read as
// Z 0 is kept for the summary. Rare, and kept out of the common move's way: it reads the line
// as it stands, which the plain move's walk has not copied (the words pass over blanks, and an
// LF before the Z counts alike).
[[gnu::noinline]] void ZFractionFindings(const CheckLine& line, const Machine& m, float z,
                                         Walk& walk, FindingList& out) {
  const CheckLine raw{line.program, line.index, m.ProgramLines[static_cast<size_t>(line.index)],
                      line.words};
  const int32_t whole = ScaledWord(z, 1);
  const int32_t at = raw.EditorLineAt(raw.text.find('Z'));
  const auto written = [&] { return "Z" + WordText(raw.text, 'Z'); };
  if (z < 0 && whole == 0 && walk.roundedZLine == 0) {
    walk.roundedZLine = at;
    walk.roundedZ = written();
  }
  out.Repeated({CauseKind::kZFraction}, at, [&] {
    return "\"" + written() + "\" is read as Z " + std::to_string(whole) +
           ": Z is in whole program units";
  });
}

// Axes the line leaves out in absolute coordinates (they become 0), and coordinates that wrap.
void AxisFindings(const CheckLine& line, const Machine& m, const TBlock& before, unsigned letters,
                  FindingList& out) {
  if (AllAxesFit(letters, before)) return;
  const Axis axes[] = {{'X', before.X, m.UnitFactor, &LineWords::x},
                       {'Y', before.Y, m.UnitFactor, &LineWords::y},
                       {'Z', before.Z, 1, &LineWords::z}};
  bool dropped[3] = {};
  unsigned droppedSet = 0;
  const bool known = letters != WordFindings::kUnknownLetters;
  for (int k = 0; k < 3; ++k) {
    const Axis& axis = axes[k];
    const char lower = static_cast<char>(axis.letter - 'A' + 'a');
    const bool present = known ? (letters & LetterBit(axis.letter)) != 0
                               : line.text.find(axis.letter) != std::string_view::npos;
    if (present) {
      if (!CannotWrap(letters, axis.was)) AxisWrapFindings(line, m, axis, out);
    } else if (m.RelativeMode == 0 && axis.was != 0 &&
               // a lower-case word has its own finding
               (known || line.text.find(lower) == std::string_view::npos)) {
      dropped[k] = true;
      droppedSet |= LetterBit(axis.letter);
    }
  }
  if (droppedSet == 0) return;
  out.Repeated({CauseKind::kLeftOut, droppedSet}, line.EditorLine(), [&] {
    std::string names;
    std::string was;
    for (int k = 0; k < 3; ++k) {
      if (!dropped[k]) continue;
      const std::string letter(1, axes[k].letter);
      names += (names.empty() ? "" : ", ") + letter;
      was += (was.empty() ? "" : ", ") + letter + " was " + UnitsOf(axes[k].was, axes[k].factor);
    }
    return names + " left out: in absolute coordinates an omitted axis is 0 (" + was + ")";
  });
}

// The circle the run walks for an arc: its centre and radius as the run reckons them.
struct RunCircle {
  int64_t x;
  int64_t y;
  Ext radius;
};

// The centre of an R arc as the run's arc set-up finds it: at R from the start, turned from
// the chord by the arccosine of half the chord over R (the arccosine's argument capped at 1),
// each step in the run's own precision.
RunCircle RadiusCircle(const TBlock& start, const TBlock& end, int32_t r) {
  const int64_t dx = int64_t{end.X} - start.X;
  const int64_t dy = int64_t{end.Y} - start.Y;
  const float chordAngle = SingleAngle(static_cast<Ext>(dy), static_cast<Ext>(dx));
  const float turn = Single(ArcCos(std::sqrt(SquareSum(dx, dy)) / (2 * int64_t{r})));
  const float angle = Single(static_cast<Ext>(chordAngle) + turn);
  const float i = Single(static_cast<Ext>(FastCos(angle)) * r);
  const float j = Single(static_cast<Ext>(FastSin(angle)) * r);
  return {start.X + Round(i), start.Y + Round(j), static_cast<Ext>(r)};
}

// How far the arc's end lies off the circle the run walks.
Ext EndOff(const RunCircle& circle, const TBlock& end) {
  return std::sqrt(
             SquareSum(static_cast<Ext>(end.X - circle.x), static_cast<Ext>(end.Y - circle.y))) -
         circle.radius;
}

// Whether the walk surely misses an end `off` its circle: it meets a point on the point's row
// or column closer than its tolerance, and its probe stands within half a step of the circle.
// Nearer ends are met or missed by the walk's own steps: the run tells those.
bool SurelyMissed(Ext off, int32_t matchTolerance) {
  return std::fabs(off) >= matchTolerance + 1;
}

// `centre` says where the centre comes from: "that I and J give".
std::string OffCircleText(Ext off, Ext radius, int32_t factor, const char* centre) {
  return "the arc's end is not on its circle: it lies " +
         LengthText(Round(std::fabs(off)), factor) + " off the radius " +
         LengthText(Round(radius), factor) + " around the centre " + centre;
}

// An arc given by its radius: a radius that wraps, is negative, or does not reach from the
// start to the end the way the run reckons the centre.
Ext RadiusFindings(const CheckLine& line, const Machine& m, const TBlock& start, const TBlock& end,
                   int32_t r, Walk& walk, FindingList& out) {
  const auto written = [&] { return "\"R" + WordText(line.text, 'R') + "\""; };
  if (r < 0) {
    out.Repeated({CauseKind::kNegativeRadius}, line.EditorLine(),
                 [&] { return written() + " is negative: the arc's radius becomes negative"; });
    return std::fabs(static_cast<Ext>(r));
  }
  const RunCircle circle = RadiusCircle(start, end, r);
  walk.extent.AddCircle(circle.x, circle.y, r);
  const Ext off = EndOff(circle, end);
  if (!SurelyMissed(off, walk.matchTolerance)) return r;
  const Ext chord =
      std::sqrt(SquareSum(static_cast<Ext>(end.X) - start.X, static_cast<Ext>(end.Y) - start.Y));
  if (chord > 2 * static_cast<Ext>(r)) {
    out.Repeated({CauseKind::kShortRadius}, line.EditorLine(), [&] {
      return written() + " is less than half the chord (" + LengthText(chord / 2, m.UnitFactor) +
             "): no arc of this radius joins the arc's ends";
    });
  } else {
    out.Repeated({CauseKind::kEndOffCircle}, line.EditorLine(),
                 [&] { return OffCircleText(off, r, m.UnitFactor, "that R gives"); });
  }
  return r;
}

// An arc's radius and whether its ends fit it; returns its radius in internal units. Each
// fault is told once: a word already told as malformed or as wrapping adds nothing here.
Ext ArcFindings(const CheckLine& line, const Machine& m, const TBlock& start, const TBlock& end,
                Walk& walk, FindingList& out) {
  const std::string_view t = line.text;
  // The run takes the radius form wherever R comes to a step or more.
  const float rSingle = WordSingle(t, 'R');
  const int32_t r = ScaledWord(rSingle, m.UnitFactor);
  const double rExact = static_cast<double>(rSingle) * m.UnitFactor;
  if (std::isfinite(rExact) && std::fabs(rExact) >= 2147483647.5) {
    WrapFinding(line, 'R', rExact, r, m.UnitFactor, out);
    return std::fabs(static_cast<Ext>(r));
  }
  if (r != 0) return RadiusFindings(line, m, start, end, r, walk, out);
  const Ext i = WordValue(t, 'I', m.UnitFactor);
  const Ext j = WordValue(t, 'J', m.UnitFactor);
  if (i == 0 && j == 0) {
    const auto has = [t](char letter) { return t.find(letter) != std::string_view::npos; };
    if (!has('I') && !has('J') && !has('R')) {
      out.Repeated({CauseKind::kNoRadius}, line.EditorLine(),
                   [] { return "the arc has no I, J or R: its radius is 0"; });
    } else if (!WordFindings::NumberTold(t, 'I') && !WordFindings::NumberTold(t, 'J') &&
               !WordFindings::NumberTold(t, 'R')) {
      out.Repeated({CauseKind::kZeroRadius}, line.EditorLine(),
                   [] { return "the arc's I, J and R come to 0 steps: its radius is 0"; });
    }
    return 0;
  }
  bool wraps = false;
  for (const auto& [letter, value] : {std::pair{'I', i}, std::pair{'J', j}}) {
    if (!std::isfinite(value) || std::fabs(value) < 2147483647.5L) continue;
    WrapFinding(line, letter, value, Wrap32(Round(value)), m.UnitFactor, out);
    wraps = true;
  }
  const Ext radius = std::sqrt(SquareSum(i, j));
  // An infinite I or J is reported with its number.
  if (wraps || !std::isfinite(radius)) return std::isfinite(radius) ? radius : 0;
  const RunCircle circle{start.X + Round(i), start.Y + Round(j), static_cast<Ext>(Round(radius))};
  walk.extent.AddCircle(circle.x, circle.y, Round(radius));
  const Ext off = EndOff(circle, end);
  if (SurelyMissed(off, walk.matchTolerance)) {
    out.Repeated({CauseKind::kEndOffCircle}, line.EditorLine(), [&] {
      return OffCircleText(off, circle.radius, m.UnitFactor, "that I and J give");
    });
  }
  return radius;
}

void MoveFindings(const CheckLine& line, const Machine& m, const TBlock& before,
                  const TBlock& block, unsigned letters, Walk& walk, FindingList& out) {
  AxisFindings(line, m, before, letters, out);
  const float z = line.words != nullptr ? line.words->z : WordSingle(line.text, 'Z');
  if (HasFraction(z)) ZFractionFindings(line, m, z, walk, out);
  if (!walk.anyMove) walk.extent.Add(before.X, before.Y);
  walk.extent.Add(block.X, block.Y);
  walk.anyMove = true;
  walk.anyCut = walk.anyCut || block.Z < 0;
  // The block is a move, and a G block.
  if (GKindOf(Number(block)) == WordKind::kStraightMove) {
    walk.gouges.Line(line.EditorLine(), before, block, walk.side);
    return;
  }
  ArcFindings(line, m, before, block, walk, out);
  walk.gouges.Arc(line.EditorLine(), line.text, m.UnitFactor, before, block,
                  GWordOf(Number(block)).clockwise, walk.side);
}

void Examine(ReadContext& ctx, const LoadedProgram& program, CompensationSide side, Walk& walk,
             FindingList& out) {
  const Machine& m = ctx.m;
  const int32_t index = m.DataLine[3];
  const std::string_view source = m.ProgramLines[static_cast<size_t>(index)];
  LineWords kept;
  const bool known = ctx.lineWords.Find(index, kept);
  const CheckLine line{program, index, m.CurrentLine, known ? &kept : nullptr};
  // The decoder keeps the words of every line it reads as its own text; a placeholder line
  // is read as the window's command instead.
  unsigned letters = WordFindings::kUnknownLetters;
  if (line.words == nullptr) {
    PlaceholderFindings(line, source, side, out);
  } else {
    letters = walk.words.Check(line, out);
  }
  const TBlock& block = m.Data[3];
  if (Letter(block) != kBlockLetter) return;
  const DialectWord& word = WordOf(block);
  if (word.state == ModalState::kCompSide) walk.side = word.value;
  if (word.state == ModalState::kUnitFactor) walk.unitLine = line.EditorLine();
  if (IsMove(word.kind)) {
    MoveFindings(line, m, m.Data[2], block, letters, walk, out);
  } else if (word.state == ModalState::kCompSide ||
             (word.kind == WordKind::kNone && Number(block) < kFirstCommandNumber)) {
    // A compensation command ends the contour, and so does a block the run passes over that
    // has a point of its own; the other commands (units, coordinates) leave it as it is.
    walk.gouges.Break();
  }
}

// The words of program line `index` as the decoder reads them into `words`, from the run's
// cache, or read here and kept as the decoder keeps them; false where the cache has no room
// for the line.
bool WordsOf(ReadContext& ctx, int32_t index, std::string& text, LineWords& words) {
  if (ctx.lineWords.Find(index, words)) return true;
  CopyWithoutBlanks(ctx.m.ProgramLines[static_cast<size_t>(index)], text);
  words.number = WordSingle(text, kBlockLetter);
  words.x = WordSingle(text, 'X');
  words.y = WordSingle(text, 'Y');
  words.z = WordSingle(text, 'Z');
  return ctx.lineWords.Store(index, words);
}

// ReadBlock's work for a plain move line (G1, G2 or G3, see plain_line.h) in the check's pass,
// where every block is done: the window shifts by one and Data[3] gets the line's block, from
// its words. The line has no blank-only text to pass over, no placeholder and no command. The
// block's direction (Angle) is not taken: no finding reads it, and the decoder reads a block's
// only for the direction of the next.
void DecodePlainMove(Machine& m, int32_t index, int number, const LineWords& words) {
  m.Data[1] = m.Data[2];
  m.DataLine[1] = m.DataLine[2];
  m.Data[2] = m.Data[3];
  m.DataLine[2] = m.DataLine[3];
  m.NextLineIndex = index + 1;
  m.DataLine[3] = index;
  TBlock& next = m.Data[3];
  next.Code = CodeOf(kBlockLetter, number);
  next.X = Add32(ScaledWord(words.x, m.UnitFactor), Mul32(m.RelativeMode, next.X));
  next.Y = Add32(ScaledWord(words.y, m.UnitFactor), Mul32(m.RelativeMode, next.Y));
  next.Z = Add32(ScaledWord(words.z, 1), Mul32(m.RelativeMode, next.Z));
  next.Angle = 0.0f;
}

// The next line, when it is a plain move, read and examined without the decoder: such a line
// has no finding of its words, and only an arc's radius or a coordinate that wraps needs its
// text. Returns whether it was; otherwise nothing has changed.
bool PlainMoveStep(ReadContext& ctx, const LoadedProgram& program, Walk& walk, FindingList& out) {
  Machine& m = ctx.m;
  const int32_t index = m.NextLineIndex;
  if (index < 0 || static_cast<size_t>(index) >= m.ProgramLines.size()) return false;
  unsigned letters = 0;
  if (!walk.plainMoves.Find(m.ProgramLines, index, letters)) return false;
  LineWords words;
  if (!WordsOf(ctx, index, walk.text, words)) return false;
  const int number = ScaledWord(words.number, 1) & 0xFF;
  const WordKind kind = GKindOf(number);
  if (!IsMove(kind)) return false;  // never so: the words are the line's
  letters |= WordFindings::kSmallNumbers;
  const TBlock before = m.Data[3];
  // A plain move's numbers are small: only a coordinate far out may make its word wrap.
  const bool textRead = kind != WordKind::kStraightMove || !NearEnough(before.X) ||
                        !NearEnough(before.Y) || !NearEnough(before.Z);
  if (textRead) CopyWithoutBlanks(m.ProgramLines[static_cast<size_t>(index)], walk.text);
  DecodePlainMove(m, index, number, words);
  const CheckLine line{program, index, textRead ? std::string_view(walk.text) : "", &words};
  MoveFindings(line, m, m.Data[2], m.Data[3], letters, walk, out);
  return true;
}

// Why a program draws or cuts nothing, where the walk saw a cause. Out of line, so that the
// walk's loop stays small enough for the compiler to take the plain move's step into it.
[[gnu::noinline]] void SummaryFindings(const LoadedProgram& program, const Machine& m,
                                       const Walk& walk, FindingList& out) {
  const auto line = [](int32_t editorLine) { return "line " + std::to_string(editorLine); };
  if (m.ProgramLines.empty()) {
    out.Warn(0, "nothing is drawn: the program has no lines (only comments and empty lines)");
  } else if (!walk.anyMove) {
    std::string why;
    if (program.readerLineCount == 1 && program.editorLineCount > 1) {
      why = "; the whole file is 1 program line, as its line ends are LF only";
    } else if (const int32_t at = walk.words.FirstUnreadMove(); at != 0) {
      why = "; " + line(at) + " is the first that gives coordinates, and it is no move";
    }
    out.Warn(0, "nothing is drawn: no line is a move (G1, G2 or G3)" + why);
  } else if (!walk.anyCut) {
    std::string why;
    if (walk.roundedZLine != 0) {
      why = ": \"" + walk.roundedZ + "\" at " + line(walk.roundedZLine) +
            " is read as Z 0, as Z is in whole program units";
    } else if (const int32_t at = walk.words.FirstUnreadCut(); at != 0) {
      why = ": " + line(at) + " is the first with a Z below 0, and it is no move";
    }
    out.Warn(0, "nothing is cut: no move goes below Z 0 (the path is drawn thin and blue)" + why);
  }
}

void EndFindings(const LoadedProgram& program, const Machine& m, int32_t index, FindingList& out) {
  const size_t after = m.ProgramLines.size() - static_cast<size_t>(index) - 1;
  if (after == 0) return;
  out.Note(program.editorLines[static_cast<size_t>(index)],
           "the program ends at this line: the " + std::to_string(after) +
               (after == 1 ? " line after it is" : " lines after it are") + " never read");
}

// The arc walk's tolerance: the cutter radius in whole program units, a third of it, at least
// 2 (a smaller one is 3). The unit factor that scales the radius divides it out again (but for
// a radius so large that its steps wrap).
int32_t MatchToleranceOf(const std::string& cutterRadiusText) {
  const int32_t tolerance = Div32(Div32(CutterRadiusOf(cutterRadiusText, 1), 1), 3);
  return tolerance < 2 ? 3 : tolerance;
}

// Threads for reading a program's plain moves ahead of the walk, a window of lines at a time:
// two, for programs long enough that each thread's share far outweighs starting it (reading a
// line takes them less than half the time the walk takes over it, so two keep ahead of it).
// Below 2 the walk reads them batch by batch as it goes.
unsigned ScanThreads(size_t lines) {
  constexpr size_t kLinesPerThread = 32768;
  constexpr unsigned kMostThreads = 2;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::min<size_t>({kMostThreads, cores, lines / kLinesPerThread}));
}

// The check decodes without drawing: a canvas that ignores what it is given.
class NoCanvas : public Canvas {
 public:
  NoCanvas() : Canvas(1, 1) {}
  void MoveTo(int64_t, int64_t) override {}
  void LineTo(int64_t, int64_t) override {}
  void FillRect(int, int, int, int) override {}
};

}  // namespace

void BlockFindings(const LoadedProgram& program, const std::string& cutterRadiusText,
                   CompensationSide side, ProgramText lines, LineWordCache decoded,
                   FindingList& out) {
  Machine m;
  FormCreate(m);
  m.ProgramLines = std::move(lines);
  NoCanvas canvas;
  HeadlessHost host(cutterRadiusText, side);
  SimLog log;  // never opened: nothing is logged outside the simulation pass
  // The decoder keeps each line's singles for the check's own findings; a run's cache spares
  // it reading them again.
  ReadContext ctx(m, canvas, host, log, decoded);
  ResetMachine(m, canvas);
  m.Simulating = false;
  if (!ctx.lineWords.Covers(m.ProgramLines.size())) ctx.lineWords.Reset(m.ProgramLines.size());
  Walk walk(cutterRadiusText);
  walk.matchTolerance = MatchToleranceOf(cutterRadiusText);
  walk.extent = ProgramExtent(WidestCutter(cutterRadiusText));
  if (const unsigned threads = ScanThreads(m.ProgramLines.size()); threads > 1) {
    walk.plainMoves.ReadAhead(m.ProgramLines, threads);
  }
  for (;;) {
    Consume(m.Data[1]);  // every block counts as done: the window shifts by one each time
    Consume(m.Data[2]);
    if (PlainMoveStep(ctx, program, walk, out)) continue;
    ReadBlock(ctx);
    if (m.DataLine[3] < 0) break;  // past the last line
    Examine(ctx, program, side, walk, out);
    if (Letter(m.Data[3]) == kEndLetter) {
      EndFindings(program, m, m.DataLine[3], out);
      break;
    }
  }
  // The cutter radius depends on the program's last unit command, known only now.
  walk.gouges.Report(m.UnitFactor, out);
  CutterWidthFindings(cutterRadiusText, CutterRadiusOf(cutterRadiusText, m.UnitFactor),
                      m.UnitFactor, walk.unitLine, walk.extent, out);
  SummaryFindings(program, m, walk, out);
}

}  // namespace rodida
