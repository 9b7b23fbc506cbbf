#include "check/block_findings.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "check/check_line.h"
#include "check/plain_line.h"
#include "check/plain_moves.h"
#include "check/word_findings.h"
#include "core/angle.h"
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

// An inside corner between two straight moves under compensation: the offset path stops short
// of the corner by the cutter radius times |HalfTan|, which must fit on both moves.
struct InsideCorner {
  int32_t line;
  Ext halfTan;
  Ext shorterMove;  // internal units
  int32_t unitFactor;
};

// An arc under compensation: its offset is the cutter radius times `side`, outward positive.
struct CompensatedArc {
  int32_t line;
  Ext radius;  // internal units
  int side;
  int32_t unitFactor;
};

struct Walk {
  int32_t side = 0;  // the compensation the program has selected so far
  bool anyMove = false;
  bool anyCut = false;
  bool lastWasLine = false;  // the block before was a straight move
  TBlock lastLine;
  TBlock lastLineStart;
  int32_t lastLineIndex = 0;  // the program line of lastLine
  std::vector<InsideCorner> corners;
  std::vector<CompensatedArc> arcs;
  WordFindings words;
  PlainMoves plainMoves;
  std::string text;  // a plain line without its blanks, where its findings read it
};

Ext Distance(const TBlock& a, const TBlock& b) {
  return std::sqrt(SquareSum(static_cast<Ext>(b.X) - a.X, static_cast<Ext>(b.Y) - a.Y));
}

double Units(int64_t steps, int32_t factor) {
  return factor != 0 ? static_cast<double>(steps) / factor : static_cast<double>(steps);
}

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

// Whether the axis' word wraps: a double holds the sum closely enough to tell whether it leaves
// the 32-bit range.
bool Wraps(const CheckLine& line, const Machine& m, const Axis& axis, float& single) {
  single = line.words != nullptr ? line.words->*axis.single : WordSingle(line.text, axis.letter);
  const double exact =
      static_cast<double>(single) * axis.factor + static_cast<double>(m.RelativeMode) * axis.was;
  // An infinite word is reported with the word's number (it counts 0, which fits).
  return std::isfinite(exact) && std::fabs(exact) >= 2147483647.5;
}

void WrapFinding(const CheckLine& line, const Machine& m, const Axis& axis, float single,
                 FindingList& out) {
  const size_t at = line.text.find(axis.letter);
  const double exact =
      static_cast<double>(single) * axis.factor + static_cast<double>(m.RelativeMode) * axis.was;
  const std::string written = std::string(1, axis.letter) + WordText(line.text, axis.letter);
  out.Warn(
      line.EditorLineAt(at),
      "\"" + written + "\" comes to " + UnitsText(exact) +
          " steps, beyond the 32-bit range of a coordinate: it wraps to " +
          std::to_string(Add32(ScaledWord(single, axis.factor), Mul32(m.RelativeMode, axis.was))) +
          " steps");
}

// Seven digits times 100 (the largest unit factor) plus a coordinate below 2^30 stay in range:
// the common case needs no arithmetic to tell that the axis' word does not wrap.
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

// Axes the line leaves out in absolute coordinates (they become 0), and coordinates that wrap.
void AxisFindings(const CheckLine& line, const Machine& m, const TBlock& before, unsigned letters,
                  FindingList& out) {
  if (AllAxesFit(letters, before)) return;
  const Axis axes[] = {{'X', before.X, m.UnitFactor, &LineWords::x},
                       {'Y', before.Y, m.UnitFactor, &LineWords::y},
                       {'Z', before.Z, 1, &LineWords::z}};
  bool dropped[3] = {};
  bool anyDropped = false;
  for (int k = 0; k < 3; ++k) {
    const Axis& axis = axes[k];
    const bool known = letters != WordFindings::kUnknownLetters;
    const bool present = known ? (letters & LetterBit(axis.letter)) != 0
                               : line.text.find(axis.letter) != std::string_view::npos;
    float single = 0;
    if (present) {
      if (!CannotWrap(letters, axis.was) && Wraps(line, m, axis, single)) {
        WrapFinding(line, m, axis, single, out);
      }
    } else if (m.RelativeMode == 0 && axis.was != 0) {
      dropped[k] = anyDropped = true;
    }
  }
  if (!anyDropped) return;
  std::string names;
  std::string was;
  for (int k = 0; k < 3; ++k) {
    if (!dropped[k]) continue;
    const std::string letter(1, axes[k].letter);
    names += (names.empty() ? "" : ", ") + letter;
    was += (was.empty() ? "" : ", ") + letter + " was " +
           UnitsText(Units(axes[k].was, axes[k].factor));
  }
  out.Warn(line.EditorLine(),
           names + " left out: in absolute coordinates an omitted axis is 0 (" + was + ")");
}

// An arc's radius and whether its ends fit it; returns its radius in internal units.
Ext ArcFindings(const CheckLine& line, const Machine& m, const TBlock& start, const TBlock& end,
                FindingList& out) {
  const int32_t r = WordInt(line.text, 'R', m.UnitFactor);
  const Ext dx = static_cast<Ext>(end.X) - start.X;
  const Ext dy = static_cast<Ext>(end.Y) - start.Y;
  if (r != 0) {
    const Ext chord = std::sqrt(SquareSum(dx, dy));
    const std::string written = "\"R" + WordText(line.text, 'R') + "\"";
    if (r < 0) {
      out.Warn(line.EditorLine(), written + " is negative: the arc's radius becomes negative");
    } else if (chord > 2 * static_cast<Ext>(r)) {
      out.Warn(line.EditorLine(), written + " is less than half the chord (" +
                                      UnitsText(Units(Round(chord / 2), m.UnitFactor)) +
                                      "): no arc of this radius joins the arc's ends");
    }
    return std::fabs(static_cast<Ext>(r));
  }
  const Ext i = WordValue(line.text, 'I', m.UnitFactor);
  const Ext j = WordValue(line.text, 'J', m.UnitFactor);
  if (i == 0 && j == 0) {
    out.Warn(line.EditorLine(), "the arc has no I, J or R: its radius is 0");
    return 0;
  }
  const Ext radius = std::sqrt(SquareSum(i, j));
  if (!std::isfinite(radius)) return 0;  // an infinite I or J is reported with its number
  const Ext off = std::sqrt(SquareSum(dx - Round(i), dy - Round(j))) - radius;
  // The walk meets a point within two steps of its circle; farther off it may miss the end.
  if (std::fabs(off) > 2) {
    out.Warn(line.EditorLine(), "the arc's end is not on its circle: it lies " +
                                    UnitsText(Units(Round(std::fabs(off)), m.UnitFactor)) +
                                    " off the radius " +
                                    UnitsText(Units(Round(radius), m.UnitFactor)) +
                                    " around the centre that I and J give");
  }
  return radius;
}

// A straight move after a straight move at the same Z, under compensation: the corner mode 2
// would turn between them.
void NoteCorner(const CheckLine& line, const Machine& m, const TBlock& before, const TBlock& block,
                Walk& walk) {
  if (walk.side == 0 || !walk.lastWasLine || block.Z != walk.lastLine.Z) return;
  const Ext halfTan = RoundTan(Single((static_cast<Ext>(block.Angle) - walk.lastLine.Angle) / 2));
  const bool outside = (walk.side < 0 && halfTan < 0) || (walk.side > 0 && halfTan > 0);
  if (halfTan == 0 || outside) return;
  // A move in Z alone turns no corner (the run moves it straight down or up).
  const Ext shorter =
      std::min(Distance(walk.lastLineStart, walk.lastLine), Distance(before, block));
  if (shorter == 0) return;
  const int32_t editorLine = line.program.editorLines[static_cast<size_t>(walk.lastLineIndex)];
  walk.corners.push_back(InsideCorner{editorLine, std::fabs(halfTan), shorter, m.UnitFactor});
}

void MoveFindings(const CheckLine& line, const Machine& m, const TBlock& before,
                  const TBlock& block, unsigned letters, Walk& walk, FindingList& out) {
  AxisFindings(line, m, before, letters, out);
  walk.anyMove = true;
  walk.anyCut = walk.anyCut || block.Z < 0;
  if (Number(block) == 1) {
    NoteCorner(line, m, before, block, walk);
    walk.lastWasLine = true;
    walk.lastLine = block;
    walk.lastLineStart = before;
    walk.lastLineIndex = line.index;
    return;
  }
  walk.lastWasLine = false;
  const Ext radius = ArcFindings(line, m, before, block, out);
  if (walk.side != 0) {
    const int outward = Number(block) == 2 ? -walk.side : walk.side;
    walk.arcs.push_back(CompensatedArc{line.EditorLine(), radius, outward, m.UnitFactor});
  }
}

void Examine(ReadContext& ctx, const LoadedProgram& program, CompensationSide side, Walk& walk,
             FindingList& out) {
  const Machine& m = ctx.m;
  const int32_t index = m.DataLine[3];
  const std::string_view source = m.ProgramLines[static_cast<size_t>(index)];
  const CheckLine line{program, index, m.CurrentLine, ctx.lineWords.Find(index)};
  // The decoder keeps the words of every line it reads as its own text; a placeholder line
  // is read as the window's command instead.
  unsigned letters = WordFindings::kUnknownLetters;
  if (line.words == nullptr) {
    PlaceholderFindings(line, source, side, out);
  } else {
    letters = walk.words.Check(line, out);
  }
  const TBlock& block = m.Data[3];
  if (Letter(block) != 'G') return;
  const int n = Number(block);
  if (n == 40) walk.side = 0;
  if (n == 41) walk.side = -1;
  if (n == 42) walk.side = 1;
  if (n >= 1 && n <= 3) {
    MoveFindings(line, m, m.Data[2], block, letters, walk, out);
  } else if (n < 40) {
    walk.lastWasLine = false;
  }
}

// The words of program line `index` as the decoder reads them, from the run's cache, or read
// here and kept as the decoder keeps them; nullptr where the cache has no room for the line.
LineWords* WordsOf(ReadContext& ctx, int32_t index, std::string& text) {
  if (LineWords* kept = ctx.lineWords.Find(index)) return kept;
  CopyWithoutBlanks(ctx.m.ProgramLines[static_cast<size_t>(index)], text);
  LineWords fresh;
  fresh.number = WordSingle(text, 'G');
  fresh.x = WordSingle(text, 'X');
  fresh.y = WordSingle(text, 'Y');
  fresh.z = WordSingle(text, 'Z');
  return ctx.lineWords.Store(index, fresh);
}

// ReadBlock's work for a plain move line (G1, G2 or G3, see plain_line.h) in the check's pass,
// where every block is done: the window shifts by one and Data[3] gets the line's block, from
// its words. The line has no blank-only text to pass over, no placeholder and no command.
void DecodePlainMove(Machine& m, LineWordCache& cache, int32_t index, int number,
                     const LineWords& words) {
  m.Data[1] = m.Data[2];
  m.DataLine[1] = m.DataLine[2];
  m.Data[2] = m.Data[3];
  m.DataLine[2] = m.DataLine[3];
  m.NextLineIndex = index + 1;
  m.DataLine[3] = index;
  TBlock& next = m.Data[3];
  const TBlock& current = m.Data[2];
  next.Code = CodeOf('G', number);
  next.X = Add32(ScaledWord(words.x, m.UnitFactor), Mul32(m.RelativeMode, next.X));
  next.Y = Add32(ScaledWord(words.y, m.UnitFactor), Mul32(m.RelativeMode, next.Y));
  next.Z = Add32(ScaledWord(words.z, 1), Mul32(m.RelativeMode, next.Z));
  if (number >= 2 || Number(current) >= 40) return;
  // The angle as the decoder takes it, from the directions the passes met last.
  next.Angle = cache.Angle(Sub32(next.Y, current.Y), Sub32(next.X, current.X),
                           [](int32_t dy, int32_t dx) { return SingleAngle(dy, dx); });
  if (next.Z != current.Z && next.Angle == 0.0f) next.Angle = current.Angle;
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
  LineWords* words = WordsOf(ctx, index, walk.text);
  if (words == nullptr) return false;
  const int number = ScaledWord(words->number, 1) & 0xFF;
  if (number < 1 || number > 3) return false;  // never so: the words are the line's
  letters |= WordFindings::kSmallNumbers;
  const TBlock before = m.Data[3];
  // A plain move's numbers are small: only a coordinate far out may make its word wrap.
  const bool textRead =
      number != 1 || !NearEnough(before.X) || !NearEnough(before.Y) || !NearEnough(before.Z);
  if (textRead) CopyWithoutBlanks(m.ProgramLines[static_cast<size_t>(index)], walk.text);
  DecodePlainMove(m, ctx.lineWords, index, number, *words);
  const CheckLine line{program, index, textRead ? std::string_view(walk.text) : "", words};
  MoveFindings(line, m, m.Data[2], m.Data[3], letters, walk, out);
  return true;
}

// Gouges, once the cutter radius is known (it depends on the program's last unit command).
void GougeFindings(const Walk& walk, int32_t cutterRadius, FindingList& out) {
  if (cutterRadius <= 0) return;
  for (const InsideCorner& c : walk.corners) {
    const Ext setback = cutterRadius * c.halfTan;
    if (setback <= c.shorterMove) continue;
    out.Warn(c.line,
             "the inside corner at the end of this move is too tight for the cutter: "
             "the offset path needs " +
                 UnitsText(Units(Round(std::min<Ext>(setback, 1e15L)), c.unitFactor)) +
                 " of each move, but a move is only " +
                 UnitsText(Units(Round(c.shorterMove), c.unitFactor)) +
                 " long, so it runs backwards (a gouge)");
  }
  for (const CompensatedArc& a : walk.arcs) {
    if (a.side >= 0 || a.radius - cutterRadius > 0) continue;
    out.Warn(a.line, "the cutter radius " + UnitsText(Units(cutterRadius, a.unitFactor)) +
                         " is not smaller than this arc's radius " +
                         UnitsText(Units(Round(a.radius), a.unitFactor)) +
                         " and the cutter runs inside it: the offset arc turns inside out "
                         "(a gouge)");
  }
}

void SummaryFindings(const Machine& m, const Walk& walk, FindingList& out) {
  if (m.ProgramLines.empty()) {
    out.Warn(0, "nothing is drawn: the program has no lines (only comments and empty lines)");
  } else if (!walk.anyMove) {
    out.Warn(0, "nothing is drawn: no line is a move (G1, G2 or G3)");
  } else if (!walk.anyCut) {
    out.Warn(0, "nothing is cut: no move goes below Z 0 (the path is drawn thin and blue)");
  }
}

void EndFindings(const LoadedProgram& program, const Machine& m, int32_t index, FindingList& out) {
  const size_t after = m.ProgramLines.size() - static_cast<size_t>(index) - 1;
  if (after == 0) return;
  out.Note(program.editorLines[static_cast<size_t>(index)],
           "the program ends at this line: the " + std::to_string(after) +
               (after == 1 ? " line after it is" : " lines after it are") + " never read");
}

// Threads for reading a program's plain moves before the walk: a few, for programs long
// enough that each thread's share far outweighs starting it. Below 2 the walk reads them
// batch by batch as it goes.
unsigned ScanThreads(size_t lines) {
  constexpr size_t kLinesPerThread = 32768;
  constexpr unsigned kMostThreads = 4;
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
  Walk walk;
  if (const unsigned threads = ScanThreads(m.ProgramLines.size()); threads > 1) {
    walk.plainMoves.ReadAll(m.ProgramLines, threads);
  }
  for (;;) {
    Consume(m.Data[1]);  // every block counts as done: the window shifts by one each time
    Consume(m.Data[2]);
    if (PlainMoveStep(ctx, program, walk, out)) continue;
    ReadBlock(ctx);
    if (m.DataLine[3] < 0) break;  // past the last line
    Examine(ctx, program, side, walk, out);
    if (Letter(m.Data[3]) == 'E') {
      EndFindings(program, m, m.DataLine[3], out);
      break;
    }
  }
  GougeFindings(walk, CutterRadiusOf(cutterRadiusText, m.UnitFactor), out);
  SummaryFindings(m, walk, out);
}

}  // namespace rodida
