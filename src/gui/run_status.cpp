#include "gui/run_status.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>

#include "core/dialect.h"
#include "core/numeric.h"
#include "gui/counted_text.h"
#include "gui/fitting_label.h"

namespace rodida {

QString UnitName(int32_t unitFactor) {
  if (unitFactor == kMetricFactor) return "mm";
  if (unitFactor == kInchFactor) return RunStatus::tr("inch");
  return QString();
}

QString AxesText(double x, double y, const QString& unit) {
  return QString("X %1  Y %2 %3").arg(x, 0, 'f', 2).arg(y, 0, 'f', 2).arg(unit).trimmed();
}

QString AxesText(double x, double y, int32_t z, const QString& unit) {
  return QString("X %1  Y %2  Z %3 %4")
      .arg(x, 0, 'f', 2)
      .arg(y, 0, 'f', 2)
      .arg(z)
      .arg(unit)
      .trimmed();
}

// Milliseconds below a second (a run is often that quick), then seconds with two decimals
// below ten seconds and one below a minute, then minutes and whole seconds.
QString DurationText(qint64 milliseconds) {
  const QLocale locale;
  if (milliseconds < 1000) {
    return RunStatus::tr("%1 ms").arg(std::max<qint64>(milliseconds, 0));
  }
  // The bounds are where the rounded text would show the next unit's digit count.
  if (milliseconds < 59950) {
    const int decimals = milliseconds < 9995 ? 2 : 1;
    return RunStatus::tr("%1 s").arg(locale.toString(milliseconds / 1000.0, 'f', decimals));
  }
  const qint64 seconds = (milliseconds + 500) / 1000;
  return RunStatus::tr("%1 min %2 s").arg(seconds / 60).arg(seconds % 60);
}

QString LinesText(int lines) {
  return CountedText("RunStatus", QT_TRANSLATE_N_NOOP("RunStatus", "%n lines"), "%n line", lines);
}

RunStatus::RunStatus(QStatusBar* bar) : QObject(bar), unitFactor_(kNoUnitFactor) {
  state_ = new FittingLabel(bar);
  state_->setObjectName("RunState");
  tool_ = new QLabel(bar);
  tool_->setObjectName("ToolPosition");
  tool_->setToolTip(tr("Where the tool is"));
  pointer_ = new QLabel(bar);
  pointer_->setObjectName("PointerPosition");
  pointer_->setToolTip(tr("The point under the mouse"));
  // Fixed widths for the texts that change at every refresh of a run: a label that keeps its
  // size repaints itself alone, without laying out the status bar again.
  const QFontMetrics metrics = tool_->fontMetrics();
  tool_->setFixedWidth(
      metrics.horizontalAdvance(tr("Tool") + " X -00000.00  Y -00000.00  Z -0000 inch "));
  pointer_->setFixedWidth(
      metrics.horizontalAdvance(tr("Pointer") + " X -00000.00  Y -00000.00 inch "));
  state_->setMinimumWidth(metrics.horizontalAdvance("Running line 0000000 of 0000000"));
  bar->addWidget(state_, 1);
  bar->addPermanentWidget(tool_);
  bar->addPermanentWidget(pointer_);
}

void RunStatus::Ready(int lines) {
  state_->SetFullText(lines < 0 ? tr("Ready: open a part program")
                                : tr("Ready: %1").arg(LinesText(lines)));
}

void RunStatus::Running(int line, int lines) {
  state_->SetFullText(line > 0 ? tr("Running line %1 of %2").arg(line).arg(lines) : tr("Running"));
}

void RunStatus::Paused(int line) {
  state_->SetFullText(tr("Paused at line %1 (NextPos or Space goes on)").arg(line));
}

void RunStatus::Finished(int lines, int64_t steps, qint64 milliseconds) {
  const QString stepsText =
      CountedText("RunStatus", QT_TRANSLATE_N_NOOP("RunStatus", "%n steps"), "%n step", steps);
  state_->SetFullText(
      tr("Finished: %1, %2, %3").arg(LinesText(lines), stepsText, DurationText(milliseconds)));
}

void RunStatus::Stopped(int line) {
  state_->SetFullText(line > 0 ? tr("Stopped at line %1").arg(line) : tr("Stopped"));
}

void RunStatus::Message(const QString& text) {
  state_->SetFullText(text);
}

void RunStatus::SetUnit(int32_t unitFactor) {
  if (unitFactor == unitFactor_) return;
  unitFactor_ = unitFactor;
  if (!tool_->text().isEmpty()) ShowTool();
  if (pointerShown_) ShowPointer();
}

void RunStatus::Tool(int32_t x, int32_t y, int32_t z) {
  toolX_ = x;
  toolY_ = y;
  toolZ_ = z;
  ShowTool();
}

void RunStatus::Pointer(const Machine& m, int x, int y, int height) {
  // The readout's own mapping: one internal unit above the inverse of the view mapping.
  pointerX_ = Add32(Add32(Wrap32(Round(static_cast<Ext>(x) / m.Scale)), m.OffsetX), 1);
  pointerY_ = Add32(Add32(Wrap32(Round(static_cast<Ext>(height - y) / m.Scale)), m.OffsetY), 1);
  pointerShown_ = true;
  ShowPointer();
}

void RunStatus::ShowTool() {
  const double factor = unitFactor_;
  tool_->setText(tr("Tool") + " " +
                 AxesText(toolX_ / factor, toolY_ / factor, toolZ_, UnitName(unitFactor_)));
}

void RunStatus::ShowPointer() {
  const double factor = unitFactor_;
  pointer_->setText(tr("Pointer") + " " +
                    AxesText(pointerX_ / factor, pointerY_ / factor, UnitName(unitFactor_)));
}

QString RunStatus::State() const {
  return state_->FullText();
}
QString RunStatus::ToolText() const {
  return tool_->text();
}
QString RunStatus::PointerText() const {
  return pointer_->text();
}

}  // namespace rodida
