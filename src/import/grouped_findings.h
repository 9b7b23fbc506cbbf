// Findings that are reported once per kind, with every line where the kind occurs: "F300, F250
// dropped: the preview does not feed; lines 3, 7, 12". The first occurrence gives the finding
// its line.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "check/finding.h"

namespace rodida {

class GroupedFindings {
 public:
  // `where` names the places in the text: "line" for the original's lines, "call" for the
  // numbered canonical calls of a flattened program (which carry no source line).
  explicit GroupedFindings(std::string where = "line") : where_(std::move(where)) {}

  // One occurrence of `kind` at `place` (a line or a call number); `word`, when given, is
  // listed among the kind's distinct words ("M3, M5"), which replace "%w" in `text`.
  void Add(const std::string& kind, Severity severity, const std::string& text, int place,
           const std::string& word = "");

  // One finding per kind, at its first line (line 0 when places are calls).
  std::vector<Finding> Findings() const;

 private:
  struct Group {
    Severity severity = Severity::Note;
    std::string text;
    std::vector<int> places;
    std::set<std::string> words;
    std::vector<std::string> wordOrder;
  };
  std::string where_;
  std::map<std::string, Group> groups_;
  std::vector<std::string> order_;
};

}  // namespace rodida
