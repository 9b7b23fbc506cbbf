// The cutter radius a program gives itself, followed through its tool words: G10 L1 sets a
// tool's radius, T and M6 (or M61) choose the tool, G41/G42 compensate with the radius of tool
// D or of the tool in the spindle, G41.1/G42.1 with half the diameter D. The first radius that
// compensation uses is offered for the cutter radius field; a later, different one is a
// warning, since a run here has one cutter radius.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "check/finding.h"
#include "core/numeric.h"
#include "import/imported_program.h"

namespace rodida {

class CutterRadius {
 public:
  void SetToolRadius(int tool, Ext millimetres) { table_[tool] = millimetres; }
  void SelectTool(int tool) { selected_ = tool; }
  void ChangeTool() { spindle_ = selected_; }
  void SetTool(int tool) { spindle_ = tool; }
  // Compensation switched on (side -1 or +1) or off (0) at `line`. `d` is the D word in the
  // program's units, `millimetresPerUnit` turns it into millimetres.
  void Compensation(int side, bool dynamic, std::optional<Ext> d, Ext millimetresPerUnit, int line);

  const std::vector<Finding>& Findings() const { return findings_; }
  const std::optional<CutterRadiusOffer>& Offer() const { return offer_; }

 private:
  void Use(Ext millimetres, const std::string& source, int line);

  std::map<int, Ext> table_;
  int selected_ = 0;
  int spindle_ = 0;
  std::optional<CutterRadiusOffer> offer_;
  std::vector<Finding> findings_;
};

}  // namespace rodida
