/*
 * Turns a run's progress and positions into the words of three status bar labels. The state label
 * holds one text at a time, so each call from Ready to Message replaces the one before, while the
 * tool and pointer readouts have labels of their own. Both readouts divide internal units by the
 * machine's unit factor before AxesText words them. No text is kept beside the labels; the getters
 * read them back.
 */
#include "gui/run_status.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>

#include "core/numeric.h"

namespace rodida {

QString UnitName(int32_t unitFactor) {
  if (unitFactor == 100) return "mm";
  if (unitFactor == 39) return QCoreApplication::translate("rodida::RunStatus", "inch");
  return QCoreApplication::translate("rodida::RunStatus", "steps");
}

QString AxesText(double x, double y, const QString& unit) {
  return QString("X %1  Y %2 %3").arg(x, 0, 'f', 2).arg(y, 0, 'f', 2).arg(unit);
}

QString AxesText(double x, double y, int32_t z, const QString& unit) {
  return QString("X %1  Y %2  Z %3 %4").arg(x, 0, 'f', 2).arg(y, 0, 'f', 2).arg(z).arg(unit);
}

RunStatus::RunStatus(QStatusBar* bar) : QObject(bar) {
  state_ = new QLabel(bar);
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
  // Room for a minus sign, five digits before the point and the unit of a factor that is neither
  // 100 nor 39; a longer text would be cut off.
  tool_->setFixedWidth(metrics.horizontalAdvance(
      tr("Tool %1").arg(AxesText(-99999, -99999, -9999, UnitName(1)).replace('9', '0'))));
  pointer_->setFixedWidth(metrics.horizontalAdvance(
      tr("Pointer %1").arg(AxesText(-99999, -99999, UnitName(1)).replace('9', '0'))));
  state_->setMinimumWidth(
      metrics.horizontalAdvance(tr("Running line %1 of %2").arg(0, 7).arg(0, 7)));
  bar->addWidget(state_, 1);
  bar->addPermanentWidget(tool_);
  bar->addPermanentWidget(pointer_);
}

void RunStatus::Ready(int programLines) {
  // Zero lines still counts as a loaded program; a negative count asks for one.
  state_->setText(programLines < 0 ? tr("Ready: open a part program")
                                   : tr("Ready: %1 program lines").arg(programLines));
}

void RunStatus::Running(int line, int lines) {
  state_->setText(line > 0 ? tr("Running line %1 of %2").arg(line).arg(lines) : tr("Running"));
}

void RunStatus::Paused(int line) {
  state_->setText(tr("Paused at line %1 (NextPos or Space goes on)").arg(line));
}

void RunStatus::Finished(int lines, int64_t steps, qint64 milliseconds) {
  state_->setText(tr("Finished: %1 lines, %2 steps, %3 s")
                      .arg(lines)
                      .arg(steps)
                      .arg(static_cast<double>(milliseconds) / 1000.0, 0, 'f', 2));
}

void RunStatus::Stopped(int line) {
  state_->setText(line > 0 ? tr("Stopped at line %1").arg(line) : tr("Stopped"));
}

void RunStatus::Message(const QString& text) {
  state_->setText(text);
}

void RunStatus::Tool(const Machine& m, int32_t x, int32_t y, int32_t z) {
  // A double, so that the division keeps the fraction: 1250 at a factor of 100 shows as 12.50.
  const double factor = m.UnitFactor;
  tool_->setText(tr("Tool %1").arg(AxesText(x / factor, y / factor, z, UnitName(m.UnitFactor))));
}

// At Scale 2 and OffsetX 0, column 100 gives 50 + 1 = 51 units, shown as 0.51 with a factor of
// 100.
void RunStatus::Pointer(const Machine& m, int x, int y, int height) {
  // The readout's own mapping: one internal unit above the inverse of the view mapping.
  const int32_t ux = Add32(Add32(Wrap32(Round(static_cast<Ext>(x) / m.Scale)), m.OffsetX), 1);
  // Rows count down from the top while Y rises, so the row is taken from the bottom edge first.
  const int32_t uy =
      Add32(Add32(Wrap32(Round(static_cast<Ext>(height - y) / m.Scale)), m.OffsetY), 1);
  const double factor = m.UnitFactor;
  pointer_->setText(
      tr("Pointer %1").arg(AxesText(ux / factor, uy / factor, UnitName(m.UnitFactor))));
}

QString RunStatus::State() const {
  return state_->text();
}
QString RunStatus::ToolText() const {
  return tool_->text();
}
QString RunStatus::PointerText() const {
  return pointer_->text();
}

}  // namespace rodida
