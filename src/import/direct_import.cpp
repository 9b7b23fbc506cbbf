#include "import/direct_import.h"

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "check/finding_list.h"
#include "import/arc_centre.h"
#include "import/common_codes.h"
#include "import/common_line.h"
#include "import/cutter_radius.h"
#include "import/grouped_findings.h"
#include "import/number_text.h"
#include "import/translation_writer.h"

namespace rodida {

namespace {

enum class Motion { None, Straight, Clockwise, CounterClockwise };

// What one block says, its G and M words sorted into the modal groups used here.
struct Block {
  std::optional<Motion> motion;
  bool rapid = false;
  std::optional<bool> inch;
  std::optional<int> compSide;  // -1, 0, +1
  bool dynamicComp = false;     // G41.1 / G42.1: D is the cutter's diameter
  std::optional<bool> relative;
  std::optional<bool> absoluteCentres;
  std::optional<int> plane;          // 17, 18, 19
  bool toolData = false;             // G10 L1
  bool toolChange = false;           // M6
  bool setTool = false;              // M61
  bool end = false;                  // M2, M30
  std::map<char, CommonWord> words;  // every word but G and M, by letter
};

class DirectImport {
 public:
  explicit DirectImport(ImportedProgram& out) : out_(out), writer_(out) {}

  // False when the import stops at this line.
  bool Translate(const CommonLine& line, int number);
  // Adds the end line where the program has none (when it was translated to its end) and the
  // findings gathered along the way.
  void Finish(int lastLine, bool complete);

 private:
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
  bool ArcCentre(const Block& block, const Point3& to, int number, Ext& cx, Ext& cy);
  Ext Length(Ext value) const { return inch_ ? value * kMillimetresPerInch : value; }
  void Drop(const std::string& kind, const char* text, int number, const std::string& word,
            Severity severity = Severity::Note) {
    dropped_.Add(kind, severity, text, number, word);
  }

  ImportedProgram& out_;
  TranslationWriter writer_;
  GroupedFindings dropped_;
  CutterRadius radius_;
  Point3 at_;
  Motion motion_ = Motion::None;
  bool inch_ = false;
  bool unitsSeen_ = false;
  bool moved_ = false;
  bool absoluteCentres_ = false;
  int plane_ = 17;
  bool started_ = false;  // after an opening "%"
  bool ended_ = false;
};

bool DirectImport::Translate(const CommonLine& line, int number) {
  if (ended_) {
    if (!line.words.empty()) {
      Drop("after end", "lines after the program end not translated", number, "");
    }
    return true;
  }
  if (!line.comment.empty()) writer_.Comment(line.comment, number);
  if (!line.malformed.empty()) return Stop(number, line.malformed, false);
  if (!line.needsInterpreter.empty()) {
    return Stop(number, line.needsInterpreter + " needs the common dialect's interpreter", true);
  }
  if (line.percent) {
    Drop("%", "\"%\" lines dropped", number, "");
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
  Block block;
  return Sort(line, number, block) && Execute(block, number);
}

bool DirectImport::Sort(const CommonLine& line, int number, Block& block) {
  for (const CommonWord& word : line.words) {
    if (word.letter == 'G') {
      if (!SortG(word, number, block)) return false;
    } else if (word.letter == 'M') {
      SortM(word, number, block);
    } else if (!block.words.emplace(word.letter, word).second) {
      return Stop(number, std::string("the letter ") + word.letter + " is written twice", false);
    }
  }
  return true;
}

bool DirectImport::SortG(const CommonWord& word, int number, Block& block) {
  const Ext tenths = word.value * 10;
  const int g = WholeNumber(tenths);
  if (std::fabs(tenths - g) > 1e-6L) return Stop(number, word.text + " is not a G code", false);
  if (const auto why = UntranslatableG(g)) {
    return Stop(number, word.text + " (" + why->what + ") cannot be translated line by line",
                why->flattenable);
  }
  if (const char* text = DroppedG(g)) {
    Drop(text, text, number, word.text);
    if (g == 800) block.motion = Motion::None;
    return true;
  }
  switch (g) {
    case 0:
      block.motion = Motion::Straight;
      block.rapid = true;
      return true;
    case 10:
      block.motion = Motion::Straight;
      return true;
    case 20:
      block.motion = Motion::Clockwise;
      return true;
    case 30:
      block.motion = Motion::CounterClockwise;
      return true;
    case 100:
      block.toolData = true;
      return true;
    case 180:
    case 190:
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
      return Stop(number, word.text + " is not a G code this import knows", false);
  }
}

void DirectImport::SortM(const CommonWord& word, int number, Block& block) {
  const int m = WholeNumber(word.value);
  if (m == 2 || m == 30) {
    block.end = true;
    return;
  }
  if (m == 6) block.toolChange = true;
  if (m == 61) block.setTool = true;
  Drop("M", "%w dropped: spindle, coolant, tool changes and pauses have no meaning here", number,
       word.text);
}

void DirectImport::Units(bool inch, int number) {
  if (inch && !inch_) writer_.NoteInches(number);
  inch_ = inch;
  unitsSeen_ = true;
}

void DirectImport::ToolWords(const Block& block) {
  const auto word = [&](char letter) -> const CommonWord* {
    const auto it = block.words.find(letter);
    return it == block.words.end() ? nullptr : &it->second;
  };
  const CommonWord* p = word('P');
  const CommonWord* r = word('R');
  if (block.toolData && p != nullptr && r != nullptr) {
    radius_.SetToolRadius(WholeNumber(p->value), Length(r->value));
  }
  if (const CommonWord* t = word('T')) radius_.SelectTool(WholeNumber(t->value));
  if (block.toolChange) radius_.ChangeTool();
  if (block.setTool) {
    if (const CommonWord* q = word('Q')) radius_.SetTool(WholeNumber(q->value));
  }
}

bool DirectImport::Execute(const Block& block, int number) {
  if (block.toolData) {
    const auto l = block.words.find('L');
    if (l == block.words.end() || WholeNumber(l->second.value) != 1) {
      return Stop(number, "G10 (setting offsets or tool data) cannot be translated line by line",
                  true);
    }
  }
  if (block.plane) plane_ = *block.plane;
  if (block.inch) Units(*block.inch, number);
  ToolWords(block);
  if (block.compSide) {
    const auto d = block.words.find('D');
    radius_.Compensation(
        *block.compSide, block.dynamicComp,
        d == block.words.end() ? std::nullopt : std::optional<Ext>(d->second.value), Length(1),
        number);
    writer_.Compensation(*block.compSide, number);
  }
  if (block.relative) writer_.Distance(*block.relative, number);
  if (block.absoluteCentres) absoluteCentres_ = *block.absoluteCentres;
  if (block.motion) motion_ = *block.motion;
  if (!Move(block, number)) return false;
  if (block.end) {
    ended_ = true;
    writer_.End(number);
  }
  return true;
}

bool DirectImport::Move(const Block& block, int number) {
  DropUnusedWords(block, number);
  const bool axes = block.words.count('X') + block.words.count('Y') + block.words.count('Z') > 0;
  if (!axes || block.toolData) return true;
  if (motion_ == Motion::None) {
    return Stop(number, "coordinates without a motion (G0, G1, G2 or G3) in force", false);
  }
  if (!block.motion) {
    Drop("modal", "coordinates alone continue the last motion: written with its G word", number,
         "");
  }
  if (block.rapid) Drop("G0", "G0 rapids written as G1 straight moves", number, "");
  if (!unitsSeen_ && !moved_) {
    out_.findings.push_back(
        {Severity::Note, number, "no G20 or G21 before the first move: millimetres assumed"});
  }
  moved_ = true;
  Point3 to = at_;
  Ext* const target[3] = {&to.x, &to.y, &to.z};
  for (int axis = 0; axis < 3; ++axis) {
    const auto it = block.words.find("XYZ"[axis]);
    if (it == block.words.end()) continue;
    const Ext value = Length(it->second.value);
    *target[axis] = writer_.Relative() ? *target[axis] + value : value;
  }
  bool written = false;
  if (motion_ == Motion::Straight) {
    written = writer_.Line(to, number);
  } else {
    Ext cx = 0, cy = 0;
    if (!ArcCentre(block, to, number, cx, cy)) return false;
    written = writer_.Arc(motion_ == Motion::Clockwise, to, cx, cy, number);
  }
  if (written) at_ = to;
  return written;
}

void DirectImport::DropUnusedWords(const Block& block, int number) {
  const bool arc = motion_ == Motion::Clockwise || motion_ == Motion::CounterClockwise;
  for (const auto& [letter, word] : block.words) {
    bool used = false;
    switch (letter) {
      case 'X':
      case 'Y':
      case 'Z':
        used = true;
        break;
      case 'I':
      case 'J':
        used = arc;
        break;
      case 'R':
      case 'P':
        used = arc || block.toolData;
        break;
      case 'L':
        used = block.toolData;
        break;
      case 'Q':
        used = block.setTool;
        break;
      case 'D':
        used = block.compSide.has_value();
        break;
      default:
        break;
    }
    if (used) continue;
    const bool axis = std::string_view("ABCUVW").find(letter) != std::string_view::npos;
    Drop(DroppedWordText(letter), DroppedWordText(letter), number, word.text,
         axis ? Severity::Warning : Severity::Note);
  }
}

bool DirectImport::ArcCentre(const Block& block, const Point3& to, int number, Ext& cx, Ext& cy) {
  if (plane_ != 17) {
    return Stop(number,
                "an arc in the G" + std::to_string(plane_) +
                    " plane: arcs here are only in the XY plane (G17)",
                false);
  }
  const auto word = [&](char letter) -> std::optional<Ext> {
    const auto it = block.words.find(letter);
    if (it == block.words.end()) return std::nullopt;
    return Length(it->second.value);
  };
  if (const auto p = block.words.find('P');
      p != block.words.end() && WholeNumber(p->second.value) != 1) {
    return Stop(number, "an arc of " + p->second.text + " turns: only single turns are drawn here",
                false);
  }
  if (const auto r = word('R')) {
    const std::string error = RadiusCentre(*r, motion_ == Motion::Clockwise, at_, to, cx, cy);
    return error.empty() || Stop(number, error, false);
  }
  const auto i = word('I');
  const auto j = word('J');
  if (!i && !j) return Stop(number, "an arc without I, J or R", false);
  cx = absoluteCentres_ ? i.value_or(0) : at_.x + i.value_or(0);
  cy = absoluteCentres_ ? j.value_or(0) : at_.y + j.value_or(0);
  if (absoluteCentres_) {
    Drop("G90.1", "absolute arc centres (G90.1) written as offsets from the arc's start", number,
         "");
  }
  const Ext startRadius = std::hypot(at_.x - cx, at_.y - cy);
  const Ext endRadius = std::hypot(to.x - cx, to.y - cy);
  if (std::fabs(startRadius - endRadius) > 0.002L + 0.001L * startRadius) {
    return Stop(number,
                "the arc's end does not lie on its circle (radius " + FixedText(startRadius, 3) +
                    " mm at the start, " + FixedText(endRadius, 3) + " mm at the end)",
                false);
  }
  return true;
}

void DirectImport::Finish(int lastLine, bool complete) {
  if (complete && !ended_) {
    out_.findings.push_back(
        {Severity::Note, lastLine, "no M2, M30 or closing \"%\": the end line E added"});
    writer_.End(lastLine);
  }
  for (Finding& finding : dropped_.Findings()) out_.findings.push_back(std::move(finding));
  out_.findings.insert(out_.findings.begin(), radius_.Findings().begin(), radius_.Findings().end());
  out_.cutterRadius = radius_.Offer();
}

}  // namespace

ImportedProgram TranslateCommonText(std::string_view text) {
  ImportedProgram out;
  DirectImport import(out);
  const auto lines = SplitEditorLines(text);
  int number = 0;
  bool complete = true;
  for (const std::string_view line : lines) {
    ++number;
    if (!import.Translate(ParseCommonLine(line), number)) {
      complete = false;
      break;
    }
  }
  import.Finish(number, complete);
  out.complete = complete;
  SortFindings(out.findings);
  return out;
}

}  // namespace rodida
