/*
 * Resolves each switch-on of compensation to a radius in millimetres, then to an offer or a
 * finding. Compensation takes half of D or looks in the tool table, and Use keeps the first radius
 * and compares later ones with it. Tool radii and changes must be recorded before the compensation
 * that relies on them.
 */
#include "import/cutter_radius.h"

#include <cmath>
#include <string>

#include "import/number_text.h"

namespace rodida {

namespace {

std::string Millimetres(Ext value) {
  return FixedText(value, 3);
}

}  // namespace

void CutterRadius::Compensation(int side, bool dynamic, std::optional<Ext> d,
                                Ext millimetresPerUnit, int line) {
  if (side == 0) return;
  if (dynamic) {
    // D 0.25 at 25.4 mm per unit gives 3.175 mm.
    if (d) Use(*d * millimetresPerUnit / 2, "half the diameter D", line);
    return;
  }
  const int tool = d ? WholeNumber(*d) : spindle_;
  const auto it = table_.find(tool);
  if (it != table_.end()) {
    Use(it->second, "the radius of tool " + std::to_string(tool) + " set by G10 L1", line);
  } else {
    // The offer stays unset here, so a later known radius can still become it.
    findings_.push_back({Severity::Note, line,
                         "compensation uses the radius of tool " + std::to_string(tool) +
                             " from the machine's tool table, which the program does not give: "
                             "set the cutter radius field yourself"});
  }
}

void CutterRadius::Use(Ext millimetres, const std::string& source, int line) {
  if (!offer_) {
    const int field = WholeNumber(millimetres * 10);
    offer_ = CutterRadiusOffer{static_cast<double>(millimetres), field, line};
    const bool beyond = field < 1 || field > 99;
    findings_.push_back({Severity::Note, line,
                         "the program's cutter radius is " + Millimetres(millimetres) + " mm (" +
                             source + "): " + std::to_string(field) +
                             " in the cutter radius field (tenths of a millimetre" +
                             (beyond ? "; beyond the arrows' 1 to 99, so type it in)" : ")")});
    return;
  }
  // Compared with the first radius, not the previous one: 3, 4, 4 warns twice. The tolerance
  // absorbs the offer's rounding to double.
  if (std::fabs(millimetres - static_cast<Ext>(offer_->millimetres)) > 1e-9L) {
    findings_.push_back({Severity::Warning, line,
                         "the cutter radius changes to " + Millimetres(millimetres) + " mm (" +
                             source + "): a run here uses one radius, the field's, throughout"});
  }
}

}  // namespace rodida
