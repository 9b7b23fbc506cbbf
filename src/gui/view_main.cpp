#include "gui/view_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <new>
#include <system_error>

#include "gui/native_path.h"
#include "gui/paint_box.h"
#include "gui/up_down.h"
#include "motion/step_drawing.h"
#include "motion/step_pen.h"
#include "reader/line_words.h"
#include "reader/program_loader.h"
#include "run/draw_run.h"
#include "run/run_context.h"

namespace rodida {

namespace {

// The designed layout: the client area, the group box with the drawing, the panel.
constexpr QSize kClientSize(895, 585);
constexpr QRect kGroupBox(8, 8, 884, 513);
constexpr QPoint kPaintBoxInGroup(2, 15);
constexpr int kPanelHeight = 57;

// The path record keeps a point about every few pixels; points far off the picture only need
// their direction.
constexpr double kTracePixels = 3.0;
constexpr int64_t kFarPixel = 1 << 24;

// Pumping messages costs more than a step; a person cannot tell a millisecond.
constexpr qint64 kPumpIntervalNs = 1000000;
constexpr int kCallsPerClockRead = 64;
// The run calls the pump at least whenever the pen enters another pixel or readout unit, and
// after this many drawn steps within one. Each call costs the run a full step, so it comes
// rarely within a pixel; the steps between two calls still take microseconds.
constexpr int64_t kStepsPerPump = 256;
// The picture is repainted at screen rate during a run, not once per step.
constexpr qint64 kPictureIntervalMs = 33;

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, QRect place) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setGeometry(place);
  return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(place);
  label->adjustSize();
  return label;
}

// The captions under the controls share one row. Each starts at its designed place unless the
// caption before it, in the platform's font, would run into it: then it starts just after that
// one. With narrow fonts nothing moves.
constexpr int kCaptionGap = 4;

void KeepCaptionsApart(std::initializer_list<QLabel*> leftToRight) {
  int freeFrom = 0;
  for (QLabel* caption : leftToRight) {
    caption->adjustSize();
    if (caption->x() < freeFrom) caption->move(freeFrom, caption->y());
    freeFrom = caption->geometry().right() + 1 + kCaptionGap;
  }
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), canvas_(880, 496) {
  setObjectName("Form1");
  QFont font = this->font();
  font.setPixelSize(11);  // the designed font: 8 pt, 11 pixels high
  setFont(font);
  resize(kClientSize);
  setAcceptDrops(true);
  CreateControls();
  CreateShortcuts();
  FormCreate();
  pumpClock_.start();
  pictureClock_.start();
}

void TForm1::CreateControls() {
  drawingFrame_ = new QGroupBox(this);
  drawingFrame_->setObjectName("Temperaturferlauf");
  drawingFrame_->setStyleSheet("QGroupBox#Temperaturferlauf { background: white; }");
  drawing_ = new PaintBox(canvas_, drawingFrame_);
  drawing_->setObjectName("PaintBox1");
  drawing_->onMouseMove = [this](int x, int y) {
    ShowPointer(x, y);
    emit pointerMoved(x, y);
  };

  panel_ = new QWidget(this);
  panel_->setObjectName("Panel1");
  arcStatusLabel_ = MakeLabel(panel_, "Label3", "", {16, 24});
  arcStatusLabel_->setMinimumWidth(100);
  runModeButton_ = MakeButton(panel_, "Button2", "STEP", {128, 10, 75, 30});
  runModeCaption_ = MakeLabel(panel_, "Label1", "LaufModus", {136, 42});
  stopButton_ = MakeButton(panel_, "Button1", "STOP", {208, 10, 75, 30});
  compensationBox_ = new QComboBox(panel_);
  compensationBox_->setObjectName("ComboBox1");
  compensationBox_->addItems({"Links", "keine", "Rechts"});
  compensationBox_->setGeometry(288, 8, 73, 21);
  compensationCaption_ = MakeLabel(panel_, "Label2", "RadiusKorrektur", {288, 42});
  radiusEdit_ = new QLineEdit("50", panel_);
  radiusEdit_->setObjectName("Edit3");
  radiusEdit_->setGeometry(368, 8, 41, 28);
  radiusUpDown_ = new UpDown(radiusEdit_, panel_);
  radiusUpDown_->setObjectName("UpDown1");
  radiusUpDown_->setGeometry(409, 8, 25, 28);
  radiusCaption_ = MakeLabel(panel_, "Label4", QString::fromUtf8("FräserRadius"), {368, 42});
  KeepCaptionsApart({runModeCaption_, compensationCaption_, radiusCaption_});
  drawButton_ = MakeButton(panel_, "LineButton", "DRAW", {448, 10, 75, 30});
  fileButton_ = MakeButton(panel_, "FileButton", "File", {528, 10, 75, 30});
  positionLabel_ = MakeLabel(panel_, "Label8", "   0:0", {624, 16});
  QFont readoutFont = positionLabel_->font();
  readoutFont.setPixelSize(16);
  positionLabel_->setFont(readoutFont);
  positionLabel_->setMinimumWidth(260);
  positionLabel_->adjustSize();  // to the larger font

  openDialog_ = new QFileDialog(this, QString(), QDir::currentPath());
  openDialog_->setObjectName("OpenDialog1");
  openDialog_->setNameFilters({"CNC Daten (*.CNC *.cnc)", "alle Dateien (*)"});
  openDialog_->setDefaultSuffix("cnc");
  openDialog_->setFileMode(QFileDialog::ExistingFile);

  connect(fileButton_, &QPushButton::clicked, this, &TForm1::OpenOrNextPos);
  connect(stopButton_, &QPushButton::clicked, this, &TForm1::Stop);
  connect(runModeButton_, &QPushButton::clicked, this, &TForm1::ToggleRunMode);
  connect(drawButton_, &QPushButton::clicked, this, &TForm1::Draw);

  QWidget::setTabOrder(drawButton_, radiusEdit_);
  QWidget::setTabOrder(radiusEdit_, radiusUpDown_);
  QWidget::setTabOrder(radiusUpDown_, compensationBox_);
  QWidget::setTabOrder(compensationBox_, fileButton_);
  QWidget::setTabOrder(fileButton_, stopButton_);
  QWidget::setTabOrder(stopButton_, runModeButton_);
}

void TForm1::CreateShortcuts() {
  auto add = [this](QKeySequence key, QPushButton* button, const char* what) {
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, button, [button] {
      if (button->isEnabled()) button->click();
    });
    button->setToolTip(QString("%1 (%2)").arg(what, key.toString()));
  };
  add(QKeySequence(Qt::Key_F5), drawButton_, "Draw the loaded program");
  add(QKeySequence(Qt::Key_Escape), stopButton_, "Stop the run");
  fileButton_->setToolTip("Open a part program; during a run: the next move (Space)");
  runModeButton_->setToolTip("Switch between stopping after every move and running through");
}

void TForm1::FormCreate() {
  compensationBox_->setCurrentIndex(static_cast<int>(CompensationSide::kOff));
  rodida::FormCreate(m_);
  drawButton_->setEnabled(false);
}

void TForm1::resizeEvent(QResizeEvent*) {
  const QSize grow = size() - kClientSize;
  drawingFrame_->setGeometry(kGroupBox.adjusted(0, 0, grow.width(), grow.height()));
  drawing_->setGeometry(kPaintBoxInGroup.x(), kPaintBoxInGroup.y(),
                        drawingFrame_->width() - 2 * kPaintBoxInGroup.x(),
                        drawingFrame_->height() - kPaintBoxInGroup.y() - 2);
  panel_->setGeometry(0, height() - kPanelHeight, width(), kPanelHeight);
}

QString TForm1::ChooseFile() {
  if (chooseFile) return chooseFile();
  openDialog_->setDirectory(QDir::currentPath());
  if (openDialog_->exec() != QDialog::Accepted || openDialog_->selectedFiles().isEmpty()) {
    return {};
  }
  return openDialog_->selectedFiles().front();
}

void TForm1::OpenOrNextPos() {
  if (running_) {
    m_.NextPosRequested = true;
    return;
  }
  const QString path = ChooseFile();
  if (path.isEmpty()) return;
  QDir::setCurrent(QFileInfo(path).absolutePath());  // the next dialog opens here
  LoadFile(path);
}

void TForm1::LoadFile(const QString& path) {
  LoadFile(NativePath(path));
}

void TForm1::LoadFile(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  const std::string full = ec ? path : absolute.lexically_normal().string();
  // A file that cannot be read (missing, a folder, a pipe, too large) leaves the program as it
  // was, so that DRAW never runs and logs a program that is not there.
  LoadedProgram program = rodida::LoadProgram(full);
  if (!program.complete()) {
    emit loadFailed(QFile::decodeName(QByteArray::fromStdString(full)),
                    QString::fromStdString(LoadFailureText(program)));
    return;
  }
  ProgramText lines = program.lines;
  loaded_ = std::move(program);
  LoadLines(full, std::move(lines));
}

void TForm1::LoadLines(const std::string& path, ProgramText lines) {
  m_.FileName = path;
  setWindowTitle(QFile::decodeName(QByteArray::fromStdString(path)));
  m_.ProgramLines = std::move(lines);
  record_.Clear();  // it spoke of the lines of the program before
  drawButton_->setEnabled(true);
  emit programLoaded();
}

void TForm1::Stop() {
  m_.StopRequested = true;
}

void TForm1::ToggleRunMode() {
  if (runModeButton_->text() == "STEP") {
    runModeButton_->setText("RUN");
    m_.RunMode = true;
  } else {
    runModeButton_->setText("STEP");
    m_.RunMode = false;
  }
}

void TForm1::ShowPointer(int x, int y) {
  positionPending_ = false;  // the pointer came last: the readout shows it
  positionLabel_->setText(
      QString::fromStdString(PointerText(m_, x, y, drawing_->height(), DecimalSeparator())));
}

void TForm1::Draw() {
  if (running_ || !drawButton_->isEnabled()) return;
  running_ = true;
  logProblemShown_ = false;
  try {
    StepDrawing drawing;
    LineWordCache lineWords;
    RunContext ctx(m_, canvas_, *this, log_, drawing, lineWords);
    rodida::LineButtonClick(ctx);
  } catch (const std::bad_alloc&) {
    // The run has given back what it held and told its end; the window and the program stay.
    record_.Clear();
    ShowProblem("There is not enough memory to draw this program.");
  }
  running_ = false;
  ShowPicture();
  ShowLogProblem();
  if (closeAfterRun_) close();
}

// A message beside the window that does not hold up a run or the controls; the main window
// shows it in its status bar and findings too.
void TForm1::ShowProblem(const QString& text) {
  emit problem(text);
  auto* box = new QMessageBox(QMessageBox::Warning, "RUDO Rodida", text, QMessageBox::Ok, this);
  box->setObjectName("ProblemMessage");
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->show();
}

// What kept the log from being written (a symbolic link, another run's log), once per run.
void TForm1::ShowLogProblem() {
  if (logProblemShown_ || log_.Problem().empty()) return;
  logProblemShown_ = true;
  QString text = QString::fromLocal8Bit(log_.Problem());
  text[0] = text[0].toUpper();
  ShowProblem(text + ".");
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!running_) {
    event->accept();
    return;
  }
  // The run is inside a handler further up the stack: stop it, close when it has returned.
  m_.StopRequested = true;
  closeAfterRun_ = true;
  event->ignore();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!running_ && event->mimeData()->hasUrls() &&
      event->mimeData()->urls().front().isLocalFile()) {
    event->acceptProposedAction();
  }
}

void TForm1::dropEvent(QDropEvent* event) {
  if (running_ || !event->mimeData()->hasUrls()) return;
  LoadFile(event->mimeData()->urls().front().toLocalFile());
  event->acceptProposedAction();
}

std::string TForm1::CutterRadiusText() {
  return radiusEdit_->text().toLocal8Bit().toStdString();
}

CompensationSide TForm1::CompensationChoice() {
  // The list's entries are in the order of the enum's values.
  return static_cast<CompensationSide>(compensationBox_->currentIndex());
}

void TForm1::ShowPosition(const std::string& text) {
  shownTool_ = {m_.PenX, m_.PenY, m_.PenZ};
  if (!running_) {
    positionLabel_->setText(QString::fromStdString(text));
    return;
  }
  // Setting a label costs far more than a step; the screen shows it at its own rate.
  pendingPosition_.assign(text);
  positionPending_ = true;
}

void TForm1::ShowPendingPosition() {
  if (!positionPending_) return;
  positionPending_ = false;
  positionLabel_->setText(QString::fromStdString(pendingPosition_));
}

void TForm1::ClearArcStatus() {
  arcStatusLabel_->clear();
}

void TForm1::AppendArcStatus(const std::string& mark) {
  arcStatusLabel_->setText(arcStatusLabel_->text() + QString::fromStdString(mark));
  arcStatusLabel_->adjustSize();
}

void TForm1::RunStarted() {
  currentLine_ = -1;
  lastLine_ = -1;
  positionPending_ = false;
  tracing_ = false;
  traceSpacing_ = 0;
  record_.Clear();
  emit runStarted();
  drawButton_->setEnabled(false);
  fileButton_->setText("NextPos");
  // Space reaches the focused control first (a field would take it as a blank, a button as its
  // own click), so during the run the whole application's keys pass here first.
  qApp->installEventFilter(this);
}

void TForm1::RunEnded() {
  qApp->removeEventFilter(this);
  ShowPendingPosition();
  fileButton_->setText("File");
  drawButton_->setEnabled(true);
  emit runEnded();
}

// Once per executed block: only what a step would cost.
void TForm1::BlockExecuted(int32_t programLine) {
  currentLine_ = programLine;
  if (programLine >= 0) lastLine_ = programLine;
  if (tracing_) TracePen();  // the last block's stroke ends where the pen is
  if (traceSpacing_ == 0) {
    // The scale is fixed for the simulation pass once it executes blocks.
    const double units = kTracePixels / m_.Scale;  // NaN and infinity fail the test
    traceSpacing_ = units >= 1 ? static_cast<int64_t>(std::min(units, 1e9)) : 1;
  }
  record_.BeginBlock(programLine);
  tracing_ = programLine >= 0;
  tracedX_ = m_.PenX;
  tracedY_ = m_.PenY;
}

// Adds the pen's way since the last point kept, in the canvas pixels the steps are drawn at.
void TForm1::TracePen() {
  const auto pixel = [this](int32_t x, int32_t y) {
    const int64_t column = std::clamp<int64_t>(PixelColumn(m_, x), -kFarPixel, kFarPixel);
    const int64_t row =
        std::clamp<int64_t>(canvas_.Height() - PixelRise(m_, y), -kFarPixel, kFarPixel);
    return QPoint(static_cast<int>(column), static_cast<int>(row));
  };
  const QPoint from = pixel(tracedX_, tracedY_), to = pixel(m_.PenX, m_.PenY);
  if (to != from) {
    record_.Line(from, to, static_cast<int>(std::clamp<int64_t>(canvas_.PenWidth(), 1, 1 << 16)));
  }
  tracedX_ = m_.PenX;
  tracedY_ = m_.PenY;
}

namespace {

bool IsPlainSpace(const QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) {
    return false;
  }
  const auto* key = static_cast<const QKeyEvent*>(event);
  return key->key() == Qt::Key_Space && (key->modifiers() & ~Qt::KeypadModifier) == 0;
}

}  // namespace

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  const auto* widget = qobject_cast<QWidget*>(watched);
  // The form's window: itself, or the main window it is the centre of.
  if (!running_ || widget == nullptr || widget->window() != window() || !IsPlainSpace(event)) {
    return false;
  }
  // Claiming the shortcut override delivers the key press here; the release is swallowed so
  // that no button clicks on it.
  if (event->type() == QEvent::ShortcutOverride) event->accept();
  if (event->type() == QEvent::KeyPress) OpenOrNextPos();
  return true;
}

void TForm1::ShowPicture() {
  pictureClock_.restart();
  if (canvas_.Changes() == shownChanges_) return;
  shownChanges_ = canvas_.Changes();
  canvas_.Flush();
  drawing_->update();
}

// The pump reads the clock once every kCallsPerClockRead calls, at most kStepsPerPump drawn
// steps apart: well under a millisecond however cheap the steps get.
int64_t TForm1::PumpInterval() {
  return kStepsPerPump;
}

void TForm1::ProcessMessages() {
  if (tracing_ && (std::abs(int64_t{m_.PenX} - tracedX_) >= traceSpacing_ ||
                   std::abs(int64_t{m_.PenY} - tracedY_) >= traceSpacing_)) {
    TracePen();
  }
  if (++pumpSkips_ < kCallsPerClockRead) return;
  pumpSkips_ = 0;
  if (pumpClock_.nsecsElapsed() < kPumpIntervalNs) return;
  pumpClock_.restart();
  if (pictureClock_.elapsed() >= kPictureIntervalMs) RefreshDuringRun();
  QApplication::processEvents();
}

void TForm1::RefreshDuringRun() {
  ShowPicture();
  ShowPendingPosition();
  emit refreshed(currentLine_);
}

// The pause of STEP mode: show what was drawn (and what kept the log from being written), then
// sleep until the user does something. A repaint only when the picture changed keeps its own
// paint event from waking the wait.
void TForm1::WaitForMessages() {
  ShowPicture();
  ShowPendingPosition();
  ShowLogProblem();
  emit paused(currentLine_);
  QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

char TForm1::DecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  return point.size() == 1 && point.front().unicode() < 128 ? point.front().toLatin1() : '.';
}

}  // namespace rodida
