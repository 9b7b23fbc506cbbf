/*
 * Turns a program into this dialect in one pass. A parsed line is first sorted into a record of
 * what its codes and words say, and is then executed against modal state that lasts from line to
 * line. Lengths become millimetres as they are read, so the stored position keeps its meaning
 * through a change of units. A failing step returns false up the chain and ends the pass, while
 * dropped words are gathered and join the findings at the end. Lines must therefore come in
 * program order, with the finishing step once after the last of them.
 */
#include "import/direct_import.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "check/finding_list.h"
#include "import/arc_centre.h"
#include "import/common_codes.h"
#include "import/common_line.h"
#include "import/curve_moves.h"
#include "import/cutter_radius.h"
#include "import/editor_line_walk.h"
#include "import/grouped_findings.h"
#include "import/number_text.h"
#include "import/subroutine_file.h"
#include "import/translation_writer.h"
#include "reader/editor_lines.h"

namespace rodida {

namespace {

// The motion in force outlives its line. G0 has no value of its own: it is Straight with the
// block's `rapid` set. None holds until the first motion word and again after G80.
enum class Motion {
  None,
  Straight,
  Clockwise,
  CounterClockwise,
  Probe,     // G38.2 to G38.5: a straight move that a real probe ends where it touches
  RigidTap,  // G33.1: in to the end and back out to the start
  Cubic,     // G5
  Quadratic  // G5.1
};

bool IsArc(Motion motion) {
  return motion == Motion::Clockwise || motion == Motion::CounterClockwise;
}
bool IsSpline(Motion motion) {
  return motion == Motion::Cubic || motion == Motion::Quadratic;
}

// A block's words but G and M, one a letter, in the order of their letters: a handful a line,
// kept in a list that keeps its room from line to line.
class LetterWords {
 public:
  // Adds the word; false when its letter is there already.
  bool Add(const CommonWord& word) {
    auto at = words_.begin();
    while (at != words_.end() && (*at)->letter < word.letter) ++at;
    if (at != words_.end() && (*at)->letter == word.letter) return false;
    // The address is stored, not the word, so the line's word list must stay unchanged while the
    // block is in use.
    words_.insert(at, &word);
    return true;
  }
  // The word of `letter`, or nullptr.
  const CommonWord* Find(char letter) const {
    for (const CommonWord* word : words_) {
      if (word->letter == letter) return word;
    }
    return nullptr;
  }
  bool Has(char letter) const { return Find(letter) != nullptr; }
  auto begin() const { return words_.begin(); }
  auto end() const { return words_.end(); }
  void clear() { words_.clear(); }

 private:
  std::vector<const CommonWord*> words_;  // into the line being translated
};

// What the G and M words of one block say, sorted into the modal groups used here.
struct BlockCodes {
  // An empty optional means that the block is silent and the mode in force stays. That differs
  // from a value such as compSide 0, which G40 sets to switch compensation off.
  std::optional<Motion> motion;
  std::string_view motionWord;  // the G word that gave the motion ("G38.2"), in the line
  // Belongs to this block alone and serves the note on G0. The motion carried to later lines is
  // plain Straight.
  bool rapid = false;
  std::optional<bool> inch;
  // -1 for G41 and G41.1, 0 for G40, +1 for G42 and G42.1.
  std::optional<int> compSide;  // -1, 0, +1
  bool dynamicComp = false;     // G41.1 / G42.1: D is the cutter's diameter
  std::optional<bool> relative;
  std::optional<bool> absoluteCentres;
  std::optional<int> plane;  // 17, 18, 19
  bool toolData = false;     // G10 L1
  bool toolChange = false;   // M6
  bool setTool = false;      // M61
  bool end = false;          // M2, M30
};

// One block: what its codes say, and every word but G and M.
struct Block : BlockCodes {
  LetterWords words;
  // Back to a block that says nothing, keeping the room of its word list.
  void Clear() {
    // Assigns the base part alone. Assigning a whole new Block would replace the word list too,
    // and with it the room it has gained.
    static_cast<BlockCodes&>(*this) = BlockCodes{};
    words.clear();
  }
};

// Holds the modal state of one program, so a second program needs a new object. It keeps a
// reference to the result it fills, which must outlive it.
class DirectImport {
 public:
  explicit DirectImport(ImportedProgram& out) : out_(out), writer_(out) {}

  // False when the import stops at this line.
  bool Translate(const CommonLine& line, int number);
  // Adds the end line where the program has none (when it was translated to its end) and the
  // findings gathered along the way.
  void Finish(int lastLine, bool complete);

 private:
  // The result is false on every path, so a caller can report and give up in one `return
  // Stop(...)`. `flattenable` also records the line as one that the interpreter could translate.
  bool Stop(int line, const std::string& text, bool flattenable) {
    out_.findings.push_back({Severity::Error, line, text});
    if (flattenable) out_.needsFlatteningLine = line;
    return false;
  }
  bool Sort(const CommonLine& line, int number, Block& block);
  bool SortG(const CommonWord& word, int number, Block& block);
  void SortM(const CommonWord& word, int number, Block& block);
  bool Execute(const Block& block, int number);
  void Units(bool inch, int number);
  void ToolWords(const Block& block);
  void DropUnusedWords(const Block& block, int number);
  bool Move(const Block& block, int number);
  bool MakesMove(const Block& block) const;
  Point3 Target(const Block& block) const;
  bool Arc(const Block& block, const Point3& to, int number);
  bool Turns(const Block& block, int number, long& turns);
  bool Spline(const Block& block, const Point3& to, int number);
  // Separates three outcomes: written goes on, a failure with a reason stops with that reason, and
  // a failure with an empty reason returns false without adding a finding here.
  bool CurveWritten(bool written, const std::string& error, int number) {
    return written || (!error.empty() && Stop(number, error, false));
  }
  // A word's value as a length in millimetres. Counts and tool numbers must read the raw value
  // instead, or G20 would scale them.
  std::optional<Ext> Word(const Block& block, char letter) const {
    const CommonWord* word = block.words.Find(letter);
    if (word == nullptr) return std::nullopt;
    return Length(word->value);
  }
  ArcPlane Plane() const {
    return plane_ == 18 ? ArcPlane::XZ : plane_ == 19 ? ArcPlane::YZ : ArcPlane::XY;
  }
  // With G20 in force, X2 gives 50.8; with G21 it stays 2.
  Ext Length(Ext value) const { return inch_ ? value * kMillimetresPerInch : value; }
  void Drop(const std::string& kind, const char* text, int number, const std::string& word,
            Severity severity = Severity::Note) {
    dropped_.Add(kind, severity, text, number, word);
  }

  ImportedProgram& out_;
  TranslationWriter writer_;
  Block block_;  // the line's, kept for the room of its word list
  GroupedFindings dropped_;
  CutterRadius radius_;
  // Where the last move ended, as absolute millimetres even under G91 or G20.
  Point3 at_;
  Motion motion_ = Motion::None;
  // A copy, because lines of bare coordinates still quote this word after the text it came from
  // has been left behind.
  std::string motionWord_;
  // The second control point of the last cubic spline, from its end (P, Q), when the move
  // before is one: a G5 without I and J starts in its direction.
  std::optional<Point3> lastCubicOut_;
  bool inch_ = false;
  // With moved_, limits the note on assumed millimetres to the first move.
  bool unitsSeen_ = false;
  bool moved_ = false;
  bool absoluteCentres_ = false;
  int plane_ = 17;
  bool started_ = false;  // after an opening "%"
  bool ended_ = false;
};

bool DirectImport::Translate(const CommonLine& line, int number) {
  // Later lines still return true, so text after the end does not make the import incomplete.
  // Blank and comment lines there pass without a note.
  if (ended_) {
    if (!line.words.empty()) {
      Drop("after end", "lines after the program end not translated", number, "");
    }
    return true;
  }
  // Comes before the checks that can stop, so the comment of a stopping line is still written.
  if (!line.comment.empty()) writer_.Comment(line.comment, number);
  if (!line.malformed.empty()) return Stop(number, line.malformed, false);
  if (!line.needsInterpreter.empty()) {
    return Stop(number, line.needsInterpreter + " needs the common dialect's interpreter", true);
  }
  if (line.percent) {
    Drop("%", "\"%\" lines dropped", number, "");
    // A "%" is the opening one unless another "%" or a move came before. In "%", "G1 X5", "%" the
    // first sets started_ and the last ends the program; without the opening one, the move alone
    // makes the last "%" an end.
    if (started_ || moved_) {
      ended_ = true;
      writer_.End(number);
    }
    started_ = true;
    return true;
  }
  if (line.blockDelete) {
    Drop("/", "block delete \"/\" ignored: the line is translated", number, "");
  }
  // The word pointers left from the line before are stale by now, since the caller parses into the
  // same line object. They must go before anything searches the list.
  block_.Clear();
  // The whole line is sorted before any of it is executed, so the order of words does not matter:
  // in "X10 G91" the distance mode is set before X is read. A line refused while sorting changes
  // no modal state.
  return Sort(line, number, block_) && Execute(block_, number);
}

bool DirectImport::Sort(const CommonLine& line, int number, Block& block) {
  for (const CommonWord& word : line.words) {
    if (word.letter == 'G') {
      if (!SortG(word, number, block)) return false;
    } else if (word.letter == 'M') {
      // G and M words may occur several times in a block. Any other letter may occur once, so "X1
      // X2" stops the import.
      SortM(word, number, block);
    } else if (!block.words.Add(word)) {
      return Stop(number, std::string("the letter ") + word.letter + " is written twice", false);
    }
  }
  return true;
}

bool DirectImport::SortG(const CommonWord& word, int number, Block& block) {
  // Codes are compared as tenths, so G38.2 becomes 382 and G1 becomes 10. The tolerance admits
  // values such as 90.1 that binary cannot hold exactly, while G1.25 gives 12.5 and is refused.
  const Ext tenths = word.value * 10;
  const int g = WholeNumber(tenths);
  if (std::fabs(tenths - g) > 1e-6L) {
    return Stop(number, std::string(word.text) + " is not a G code", false);
  }
  if (const auto why = UntranslatableG(g)) {
    return Stop(number,
                std::string(word.text) + " (" + why->what + ") cannot be translated line by line",
                why->flattenable);
  }
  // G17 has no case in the switch below, so its plane must be taken before the lookup of dropped
  // codes, which returns early.
  if (g == 170) block.plane = 17;
  if (const char* text = DroppedG(g)) {
    Drop(text, text, number, std::string(word.text));
    // G80 leaves no motion in force, so coordinates that follow stop the import until a new motion
    // word comes.
    if (g == 800) block.motion = Motion::None;
    return true;
  }
  // Sets the motion together with its text, so that later notes quote the word as it was written.
  // It returns true to let each case end in one statement.
  const auto motion = [&](Motion m) {
    block.motion = m;
    block.motionWord = word.text;
    return true;
  };
  switch (g) {
    case 0:
      block.rapid = true;
      return motion(Motion::Straight);
    case 10:
      return motion(Motion::Straight);
    case 20:
      return motion(Motion::Clockwise);
    case 30:
      return motion(Motion::CounterClockwise);
    case 50:
      return motion(Motion::Cubic);
    case 51:
      return motion(Motion::Quadratic);
    case 331:
      return motion(Motion::RigidTap);
    case 382:
    case 383:
    case 384:
    case 385:
      return motion(Motion::Probe);
    case 100:
      block.toolData = true;
      return true;
    case 180:
    case 190:
      // Tenths back to the plane's number: 180 / 10 = 18.
      block.plane = g / 10;
      return true;
    case 200:
      block.inch = true;
      return true;
    case 210:
      block.inch = false;
      return true;
    case 400:
      block.compSide = 0;
      return true;
    case 410:
      block.compSide = -1;
      return true;
    case 420:
      block.compSide = 1;
      return true;
    // The same side as G41. The flag changes how D is read, not where the cutter runs.
    case 411:
      block.compSide = -1;
      block.dynamicComp = true;
      return true;
    case 421:
      block.compSide = 1;
      block.dynamicComp = true;
      return true;
    case 900:
      block.relative = false;
      return true;
    case 910:
      block.relative = true;
      return true;
    case 901:
      block.absoluteCentres = true;
      return true;
    case 911:
      block.absoluteCentres = false;
      return true;
    default:
      // An unknown code stops the import instead of being dropped, since it might change what the
      // following moves mean.
      return Stop(number, std::string(word.text) + " is not a G code this import knows", false);
  }
}

void DirectImport::SortM(const CommonWord& word, int number, Block& block) {
  const int m = WholeNumber(word.value);
  // Returns before the note below, because these two are translated, as the end line. It is
  // written after the block's move.
  if (m == 2 || m == 30) {
    block.end = true;
    return;
  }
  // M6 and M61 are noted as dropped like the rest, yet still recorded: they decide which tool's
  // radius is in force.
  if (m == 6) block.toolChange = true;
  if (m == 61) block.setTool = true;
  Drop("M", "%w dropped: spindle, coolant, tool changes and pauses have no meaning here", number,
       std::string(word.text));
}

void DirectImport::Units(bool inch, int number) {
  // Noted when the units change from millimetres to inches, so a repeated G20 adds nothing.
  if (inch && !inch_) writer_.NoteInches(number);
  inch_ = inch;
  unitsSeen_ = true;
}

void DirectImport::ToolWords(const Block& block) {
  const auto word = [&](char letter) { return block.words.Find(letter); };
  const CommonWord* p = word('P');
  const CommonWord* r = word('R');
  // Both words are needed: P is the tool's number and stays as written, while R is a length and is
  // scaled.
  if (block.toolData && p != nullptr && r != nullptr) {
    radius_.SetToolRadius(WholeNumber(p->value), Length(r->value));
  }
  // T goes before M6, so that "T3 M6" selects tool 3 and then changes to it.
  if (const CommonWord* t = word('T')) radius_.SelectTool(WholeNumber(t->value));
  if (block.toolChange) radius_.ChangeTool();
  if (block.setTool) {
    if (const CommonWord* q = word('Q')) radius_.SetTool(WholeNumber(q->value));
  }
}

// Carries out a sorted block in a fixed order: modes first, then the move, then the program end.
// Each step may rely on the modes set above it.
bool DirectImport::Execute(const Block& block, int number) {
  if (block.toolData) {
    const CommonWord* l = block.words.Find('L');
    // Of the G10 forms, L1 alone is handled here. A missing or different L stops before the block
    // has changed any state, and marks the line for flattening.
    if (l == nullptr || WholeNumber(l->value) != 1) {
      return Stop(number, "G10 (setting offsets or tool data) cannot be translated line by line",
                  true);
    }
  }
  if (block.plane) plane_ = *block.plane;
  // Must precede the tool words and the move, whose lengths are converted with the units this
  // block sets.
  if (block.inch) Units(*block.inch, number);
  ToolWords(block);
  if (block.compSide) {
    const CommonWord* d = block.words.Find('D');
    // D is passed as written, because it is a tool number with G41 and a diameter with G41.1.
    // Length(1) goes with it as the millimetres in one unit: 25.4 under G20, 1 under G21.
    radius_.Compensation(*block.compSide, block.dynamicComp,
                         d == nullptr ? std::nullopt : std::optional<Ext>(d->value), Length(1),
                         number);
    writer_.Compensation(*block.compSide, number);
  }
  // Must precede the move, since the target is worked out from the writer's distance mode.
  if (block.relative) writer_.Distance(*block.relative, number);
  if (block.absoluteCentres) absoluteCentres_ = *block.absoluteCentres;
  if (block.motion) {
    motion_ = *block.motion;
    if (motionWord_ != block.motionWord) motionWord_ = block.motionWord;  // kept from line to line
  }
  if (!Move(block, number)) return false;
  // After the move, so that "G1 X5 M2" still goes to X5.
  if (block.end) {
    ended_ = true;
    writer_.End(number);
  }
  return true;
}

// An arc needs no axis words: one whose end is its start is a full turn.
bool DirectImport::MakesMove(const Block& block) const {
  // The R of "G10 L1 P1 R3" is a tool radius. Without this line it would count as an arc word
  // while G2 or G3 is in force.
  if (block.toolData) return false;
  for (const char axis : {'X', 'Y', 'Z'}) {
    if (block.words.Has(axis)) return true;
  }
  // Centre words alone make a move with arcs only: "G2 I5" is a full turn, but I5 under G1 moves
  // nothing.
  if (!IsArc(motion_)) return false;
  for (const char centre : {'I', 'J', 'K', 'R'}) {
    if (block.words.Has(centre)) return true;
  }
  return false;
}

Point3 DirectImport::Target(const Block& block) const {
  Point3 to = at_;
  Ext* const target[3] = {&to.x, &to.y, &to.z};
  for (int axis = 0; axis < 3; ++axis) {
    const auto value = Word(block, "XYZ"[axis]);
    // An axis without a word keeps its position. From X10, X5 leads to 15 under G91 and to 5 under
    // G90.
    if (value) *target[axis] = writer_.Relative() ? *target[axis] + *value : *value;
  }
  return to;
}

bool DirectImport::Move(const Block& block, int number) {
  // Runs before the return below, so that unused words are reported on lines without a move too.
  // It judges them by the motion now in force.
  DropUnusedWords(block, number);
  if (!MakesMove(block)) return true;
  if (motion_ == Motion::None) {
    return Stop(number, "coordinates without a motion (G0, G1, G2 or G3) in force", false);
  }
  if (!block.motion) {
    Drop("modal", "coordinates alone continue the last motion: written with its G word", number,
         "");
  }
  if (block.rapid) Drop("G0", "G0 rapids written as G1 straight moves", number, "");
  // A G20 or G21 on this same line already counts, as the units were set before the move.
  if (!unitsSeen_ && !moved_) {
    out_.findings.push_back(
        {Severity::Note, number, "no G20 or G21 before the first move: millimetres assumed"});
  }
  moved_ = true;
  const Point3 to = Target(block);
  // Any other move breaks the chain of cubic splines. A line without a move has returned above and
  // leaves the chain whole.
  if (motion_ != Motion::Cubic) lastCubicOut_.reset();
  switch (motion_) {
    case Motion::Clockwise:
    case Motion::CounterClockwise:
      return Arc(block, to, number);
    case Motion::Cubic:
    case Motion::Quadratic:
      return Spline(block, to, number);
    case Motion::RigidTap:
      Drop("tap", "rigid tapping (%w) written as its straight moves in and back out", number,
           motionWord_);
      // at_ is not updated, because the tap ends where it began; it serves as the target of the
      // way back.
      return writer_.Line(to, number) && writer_.Line(at_, number);
    case Motion::Probe:
      // A warning where other notes are mild, since the real machine may end up elsewhere. The
      // move itself is written below as a straight one.
      Drop("probe",
           "probing (%w) moves to its programmed end here: a real probe stops earlier, where it "
           "touches",
           number, motionWord_, Severity::Warning);
      break;
    default:
      break;
  }
  if (!writer_.Line(to, number)) return false;
  // Set after the line was written, so a failed write leaves the position as it was.
  at_ = to;
  return true;
}

void DirectImport::DropUnusedWords(const Block& block, int number) {
  const bool arc = IsArc(motion_);
  const bool spline = IsSpline(motion_);
  for (const CommonWord* word : block.words) {
    const char letter = word->letter;
    bool used = false;
    switch (letter) {
      case 'X':
      case 'Y':
      case 'Z':
        used = true;
        break;
      case 'I':
        used = spline || (arc && plane_ != 19);
        break;
      case 'J':
        used = spline || (arc && plane_ != 18);
        break;
      case 'K':
        used = (arc && plane_ != 17) || motion_ == Motion::RigidTap;
        break;
      case 'R':
        used = arc || block.toolData;
        break;
      case 'P':
        // P has three meanings: the turns of an arc, part of a cubic's second control point, or
        // the tool number in G10 L1.
        used = arc || motion_ == Motion::Cubic || block.toolData;
        break;
      case 'L':
        used = block.toolData;
        break;
      case 'Q':
        used = block.setTool || motion_ == Motion::Cubic;
        break;
      case 'D':
        used = block.compSide.has_value();
        break;
      default:
        break;
    }
    if (used) continue;
    // Losing a word of a further axis leaves out motion, so it weighs more than losing a word such
    // as F or S.
    const bool axis = std::string_view("ABCUVW").find(letter) != std::string_view::npos;
    Drop(DroppedWordText(letter), DroppedWordText(letter), number, std::string(word->text),
         axis ? Severity::Warning : Severity::Note);
  }
}

bool DirectImport::Turns(const Block& block, int number, long& turns) {
  const CommonWord* p = block.words.Find('P');
  // Without P the arc keeps the number of turns it was created with.
  if (p == nullptr) return true;
  // The raw value, because turns are a count: P2 under G20 is 2 turns, not 50.8. P0 and P1.5 are
  // both refused below.
  const Ext value = p->value;
  if (value < 1 || value != std::floor(value)) {
    return Stop(number,
                "an arc of " + std::string(p->text) + " turns: turns are a whole number, 1 or more",
                false);
  }
  turns = WholeNumber(value);
  return true;
}

bool DirectImport::Arc(const Block& block, const Point3& to, int number) {
  CommonArc arc;
  arc.plane = Plane();
  arc.from = at_;
  arc.to = to;
  arc.clockwise = motion_ == Motion::Clockwise;
  if (!Turns(block, number, arc.turns)) return false;
  static constexpr char kFirst[] = {'I', 'K', 'J'}, kSecond[] = {'J', 'I', 'K'};
  const int plane = static_cast<int>(arc.plane);
  const CentreWords words{Word(block, kFirst[plane]), Word(block, kSecond[plane]), Word(block, 'R'),
                          absoluteCentres_};
  const std::string error = SetArcCentre(words, arc);
  if (!error.empty()) return Stop(number, error, false);
  // An arc given by its radius has no centre words to rewrite, so G90.1 does not touch it and no
  // note is due.
  if (absoluteCentres_ && !words.radius) {
    Drop("G90.1", "absolute arc centres (G90.1) written as offsets from the arc's start", number,
         "");
  }
  if (arc.plane != ArcPlane::XY) {
    Drop("plane",
         "arcs in the XZ and YZ planes (%w) written as straight moves within 0.01 mm of the arc: "
         "arcs here lie in the XY plane",
         number, "G" + std::to_string(plane_));
  } else if (const char* turns = TurnsNote(arc)) {
    Drop(turns, turns, number, "");
  }
  std::string why;
  if (!CurveWritten(WriteArc(writer_, arc, number, why), why, number)) return false;
  // The programmed end, not the last point written, so the rounding of an approximated arc does
  // not carry into the next move.
  at_ = to;
  return true;
}

bool DirectImport::Spline(const Block& block, const Point3& to, int number) {
  if (plane_ != 17) return Stop(number, "a spline outside the XY plane (G17)", false);
  if (to.z != at_.z) return Stop(number, "a spline that moves in Z", false);
  // A control point from its offsets, with a missing word as 0: from (10, 0), I2 J3 gives (12, 3).
  // Z is that of the point it starts from.
  const auto offset = [&](const Point3& from, char x, char y) {
    return Point3{from.x + Word(block, x).value_or(0), from.y + Word(block, y).value_or(0), from.z};
  };
  std::string why;
  bool written = false;
  if (motion_ == Motion::Quadratic) {
    if (!Word(block, 'I') || !Word(block, 'J')) {
      return Stop(number, "a quadratic spline (G5.1) needs both I and J", false);
    }
    written = WriteLines(writer_, QuadraticMoveEnds(at_, offset(at_, 'I', 'J'), to, why), number);
  } else {
    if (!Word(block, 'P') || !Word(block, 'Q')) {
      return Stop(number, "a cubic spline (G5) needs both P and Q", false);
    }
    // Without I and J it leaves its start the way the spline before it arrived.
    Point3 first = offset(at_, 'I', 'J');
    // Both words must be absent; with one of them given, the other counts as 0. Without a spline
    // before, the first control point is the start itself.
    if (!Word(block, 'I') && !Word(block, 'J') && lastCubicOut_) {
      // The last control point mirrored through the start, which keeps the direction of travel. If
      // the spline before ended at (10, 0) with its control point at (8, 3), the first one here is
      // (12, -3).
      first = {2 * at_.x - lastCubicOut_->x, 2 * at_.y - lastCubicOut_->y, at_.z};
    }
    const Point3 second = offset(to, 'P', 'Q');
    written = WriteLines(writer_, CubicMoveEnds(at_, first, second, to, why), number);
    // Kept as a position, not as the offsets P and Q, so a change of units or distance mode
    // between two splines does not affect it.
    lastCubicOut_ = second;
  }
  Drop("spline", "splines (%w) written as straight moves within 0.01 mm of the curve", number,
       motionWord_);
  if (!CurveWritten(written, why, number)) return false;
  at_ = to;
  return true;
}

void DirectImport::Finish(int lastLine, bool complete) {
  // An import that stopped gets no end line, as the program did not end there.
  if (complete && !ended_) {
    out_.findings.push_back(
        {Severity::Note, lastLine, "no M2, M30 or closing \"%\": the end line E added"});
    writer_.End(lastLine);
  }
  // Grouped findings can join only now, since a later line could still have added to any group.
  for (Finding& finding : dropped_.Findings()) out_.findings.push_back(std::move(finding));
  out_.findings.insert(out_.findings.begin(), radius_.Findings().begin(), radius_.Findings().end());
  out_.cutterRadius = radius_.Offer();
}

// Room for the translation of `text`: a line for each of its lines, and text for twice its
// length (most lines become one line of about their length; arcs in other planes and splines
// become many, and the translation then grows beyond it).
void ReserveFor(std::string_view text, TranslatedLines& lines) {
  constexpr size_t kAddedLines = 8;  // G71, the end line, the odd note
  constexpr size_t kAddedText = 64;
  // A text of 2000 characters reserves 4064. This is a starting size, not a limit on the
  // translation.
  lines.Reserve(static_cast<size_t>(EditorLineBreaks(text)) + kAddedLines,
                2 * text.size() + kAddedText);
}

}  // namespace

ImportedProgram TranslateCommonText(std::string_view text) {
  ImportedProgram out;
  DirectImport import(out);
  // A text that holds only subroutines has no program to run. It returns with that one finding,
  // before any line is translated.
  if (const auto library = SubroutinesOnly(text)) {
    out.findings.push_back(*library);
    return out;
  }
  ReserveFor(text, out.lines);
  EditorLineWalk lines(text);
  int number = 0;
  bool complete = true;
  CommonLine line;  // each line's words, in the room the lines before left
  // The loop's `text` is one editor line and hides the parameter, whose whole text the walk
  // already holds.
  for (std::string_view text; lines.Next(text);) {
    ++number;
    ParseCommonLine(text, line);
    if (!import.Translate(line, number)) {
      complete = false;
      // `number` stays at the stopping line. What was translated before it remains in the result,
      // with `complete` false.
      break;
    }
  }
  import.Finish(number, complete);
  out.complete = complete;
  // Needed because the findings were appended partly as they arose and partly by kind at the end.
  SortFindings(out.findings);
  return out;
}

}  // namespace rodida
