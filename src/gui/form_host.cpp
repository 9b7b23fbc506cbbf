#include "gui/form_host.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include "gui/form_controls.h"
#include "gui/paint_box.h"
#include "motion/step_pen.h"
#include "raster/raster_canvas.h"

namespace rodida {

namespace {

// Pumping messages costs more than a step; a person cannot tell a millisecond.
constexpr qint64 kPumpIntervalNs = 1000000;
constexpr int kCallsPerClockRead = 64;
// The run calls the pump at least whenever the pen enters another pixel or readout unit, and
// after this many drawn steps within one. Each call costs the run a full step, so it comes
// rarely within a pixel; the steps between two calls still take microseconds.
constexpr int64_t kStepsPerPump = 256;
// The picture is repainted at screen rate during a run, not once per step.
constexpr qint64 kPictureIntervalMs = 33;

bool IsPlainSpace(const QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) {
    return false;
  }
  const auto* key = static_cast<const QKeyEvent*>(event);
  return key->key() == Qt::Key_Space && (key->modifiers() & ~Qt::KeypadModifier) == 0;
}

}  // namespace

FormHost::FormHost(FormControls& controls, Machine& m, RasterCanvas& canvas, QWidget& form)
    : controls_(controls), m_(m), canvas_(canvas), form_(form), tracer_(m, canvas) {
  pumpClock_.start();
  pictureClock_.start();
}

std::string FormHost::CutterRadiusText() {
  return controls_.CutterRadiusField().text().toLocal8Bit().toStdString();
}

CompensationSide FormHost::CompensationChoice() {
  // The list's entries are in the order of the enum's values.
  return static_cast<CompensationSide>(controls_.CompensationChoice().currentIndex());
}

char FormHost::DecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  return point.size() == 1 && point.front().unicode() < 128 ? point.front().toLatin1() : '.';
}

void FormHost::ShowPointer(int x, int y) {
  positionPending_ = false;  // the pointer came last: the readout shows it
  controls_.PositionReadout().setText(QString::fromStdString(
      PointerText(m_, x, y, controls_.Drawing().height(), DecimalSeparator())));
}

void FormHost::ShowPosition(const std::string& text) {
  positionPending_ = false;
  controls_.PositionReadout().setText(QString::fromStdString(text));
}

void FormHost::ShowToolPosition(const ToolPosition& at) {
  shownTool_ = {at.x, at.y, at.z};
  // Setting a label costs far more than a step, and formatting its text more than many: during
  // a run the screen shows the latest at its own rate.
  pendingPosition_ = at;
  positionPending_ = true;
  if (!running_) ShowPendingPosition();
}

void FormHost::ShowPendingPosition() {
  if (!positionPending_) return;
  positionPending_ = false;
  controls_.PositionReadout().setText(QString::fromStdString(PositionText(pendingPosition_)));
}

void FormHost::ClearArcStatus() {
  controls_.ArcStatus().clear();
}

void FormHost::AppendArcStatus(const std::string& mark) {
  QLabel& status = controls_.ArcStatus();
  status.setText(status.text() + QString::fromStdString(mark));
  status.adjustSize();
}

void FormHost::RunStarted() {
  running_ = true;
  currentLine_ = -1;
  lastLine_ = -1;
  positionPending_ = false;
  tracer_.Clear();
  emit runStarted();
  controls_.DrawButton().setEnabled(false);
  controls_.FileButton().setText("NextPos");
  // Space reaches the focused control first (a field would take it as a blank, a button as its
  // own click), so during the run the whole application's keys pass here first.
  qApp->installEventFilter(this);
}

void FormHost::RunEnded() {
  qApp->removeEventFilter(this);
  ShowPendingPosition();
  controls_.FileButton().setText("File");
  controls_.DrawButton().setEnabled(true);
  running_ = false;
  emit runEnded();
}

// Once per executed block: only what a step would cost.
void FormHost::BlockExecuted(int32_t programLine) {
  currentLine_ = programLine;
  if (programLine >= 0) lastLine_ = programLine;
  tracer_.BlockExecuted(programLine);
}

bool FormHost::eventFilter(QObject* watched, QEvent* event) {
  const auto* widget = qobject_cast<QWidget*>(watched);
  // The form's window: itself, or the main window it is the centre of.
  if (!running_ || widget == nullptr || widget->window() != form_.window() ||
      !IsPlainSpace(event)) {
    return false;
  }
  // Claiming the shortcut override delivers the key press here; the release is swallowed so
  // that no button clicks on it.
  if (event->type() == QEvent::ShortcutOverride) event->accept();
  if (event->type() == QEvent::KeyPress) m_.NextPosRequested = true;
  return true;
}

void FormHost::ShowPicture() {
  pictureClock_.restart();
  if (canvas_.Changes() == shownChanges_) return;
  shownChanges_ = canvas_.Changes();
  canvas_.Flush();
  controls_.Drawing().update();
}

// The pump reads the clock once every kCallsPerClockRead calls, at most kStepsPerPump drawn
// steps apart: well under a millisecond however cheap the steps get.
int64_t FormHost::PumpInterval() {
  return kStepsPerPump;
}

void FormHost::ProcessMessages() {
  tracer_.PenMoved();
  if (++pumpSkips_ < kCallsPerClockRead) return;
  pumpSkips_ = 0;
  if (pumpClock_.nsecsElapsed() < kPumpIntervalNs) return;
  pumpClock_.restart();
  if (pictureClock_.elapsed() >= kPictureIntervalMs) RefreshDuringRun();
  QApplication::processEvents();
}

void FormHost::RefreshDuringRun() {
  ShowPicture();
  ShowPendingPosition();
  emit refreshed(currentLine_);
}

// The pause of STEP mode: show what was drawn, then sleep until the user does something (the
// form shows what kept the log from being written when it hears of the pause). A repaint only
// when the picture changed keeps its own paint event from waking the wait.
void FormHost::WaitForMessages() {
  ShowPicture();
  ShowPendingPosition();
  emit paused(currentLine_);
  QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace rodida
