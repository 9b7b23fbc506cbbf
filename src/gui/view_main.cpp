#include "gui/view_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QShortcut>
#include <new>

#include "core/context.h"
#include "motion/step_pen.h"
#include "reader/program_loader.h"
#include "run/draw_run.h"

namespace rodida {

namespace {

// The designed layout: the client area, the group box with the drawing, the panel.
constexpr QSize kClientSize(895, 585);
constexpr QRect kGroupBox(8, 8, 884, 513);
constexpr QPoint kPaintBoxInGroup(2, 15);
constexpr int kPanelHeight = 57;

// Pumping messages costs more than a step; a person cannot tell a millisecond.
constexpr qint64 kPumpIntervalNs = 1000000;
constexpr int kStepsPerClockRead = 64;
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
  Temperaturferlauf = new QGroupBox(this);
  Temperaturferlauf->setObjectName("Temperaturferlauf");
  Temperaturferlauf->setStyleSheet("QGroupBox#Temperaturferlauf { background: white; }");
  PaintBox1 = new PaintBox(canvas_, Temperaturferlauf);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->onMouseMove = [this](int x, int y) { PaintBox1MouseMove(x, y); };

  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  Label3 = MakeLabel(Panel1, "Label3", "", {16, 24});
  Label3->setMinimumWidth(100);
  Button2 = MakeButton(Panel1, "Button2", "STEP", {128, 10, 75, 30});
  Label1 = MakeLabel(Panel1, "Label1", "LaufModus", {136, 42});
  Button1 = MakeButton(Panel1, "Button1", "STOP", {208, 10, 75, 30});
  ComboBox1 = new QComboBox(Panel1);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->addItems({"Links", "keine", "Rechts"});
  ComboBox1->setGeometry(288, 8, 73, 21);
  Label2 = MakeLabel(Panel1, "Label2", "RadiusKorrektur", {288, 42});
  Edit3 = new QLineEdit("50", Panel1);
  Edit3->setObjectName("Edit3");
  Edit3->setGeometry(368, 8, 41, 28);
  UpDown1 = new UpDown(Edit3, Panel1);
  UpDown1->setObjectName("UpDown1");
  UpDown1->setGeometry(409, 8, 25, 28);
  Label4 = MakeLabel(Panel1, "Label4", QString::fromUtf8("FräserRadius"), {368, 42});
  LineButton = MakeButton(Panel1, "LineButton", "DRAW", {448, 10, 75, 30});
  FileButton = MakeButton(Panel1, "FileButton", "File", {528, 10, 75, 30});
  Label8 = MakeLabel(Panel1, "Label8", "   0:0", {624, 16});
  QFont readoutFont = Label8->font();
  readoutFont.setPixelSize(16);
  Label8->setFont(readoutFont);
  Label8->setMinimumWidth(260);

  OpenDialog1 = new QFileDialog(this, QString(), QDir::currentPath());
  OpenDialog1->setObjectName("OpenDialog1");
  OpenDialog1->setNameFilters({"CNC Daten (*.CNC *.cnc)", "alle Dateien (*)"});
  OpenDialog1->setDefaultSuffix("cnc");
  OpenDialog1->setFileMode(QFileDialog::ExistingFile);

  connect(FileButton, &QPushButton::clicked, this, &TForm1::FileButtonClick);
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(LineButton, &QPushButton::clicked, this, &TForm1::LineButtonClick);

  QWidget::setTabOrder(LineButton, Edit3);
  QWidget::setTabOrder(Edit3, UpDown1);
  QWidget::setTabOrder(UpDown1, ComboBox1);
  QWidget::setTabOrder(ComboBox1, FileButton);
  QWidget::setTabOrder(FileButton, Button1);
  QWidget::setTabOrder(Button1, Button2);
}

void TForm1::CreateShortcuts() {
  auto add = [this](QKeySequence key, QPushButton* button, const char* what) {
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, button, [button] {
      if (button->isEnabled()) button->click();
    });
    button->setToolTip(QString("%1 (%2)").arg(what, key.toString()));
  };
  add(QKeySequence(Qt::Key_F5), LineButton, "Draw the loaded program");
  add(QKeySequence(Qt::Key_Escape), Button1, "Stop the run");
  auto* next = new QShortcut(QKeySequence(Qt::Key_Space), this);
  connect(next, &QShortcut::activated, this, [this] {
    if (running_) FileButtonClick();
  });
  FileButton->setToolTip("Open a part program; during a run: the next move (Space)");
  Button2->setToolTip("Switch between stopping after every move and running through");
}

void TForm1::FormCreate() {
  ComboBox1->setCurrentIndex(1);
  rodida::FormCreate(m_);
  LineButton->setEnabled(false);
}

void TForm1::resizeEvent(QResizeEvent*) {
  const QSize grow = size() - kClientSize;
  Temperaturferlauf->setGeometry(kGroupBox.adjusted(0, 0, grow.width(), grow.height()));
  PaintBox1->setGeometry(kPaintBoxInGroup.x(), kPaintBoxInGroup.y(),
                         Temperaturferlauf->width() - 2 * kPaintBoxInGroup.x(),
                         Temperaturferlauf->height() - kPaintBoxInGroup.y() - 2);
  Panel1->setGeometry(0, height() - kPanelHeight, width(), kPanelHeight);
}

QString TForm1::ChooseFile() {
  if (chooseFile) return chooseFile();
  OpenDialog1->setDirectory(QDir::currentPath());
  if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty()) {
    return {};
  }
  return OpenDialog1->selectedFiles().front();
}

void TForm1::FileButtonClick() {
  if (FileButton->text() != "File") {
    m_.NextPosRequested = true;
    return;
  }
  const QString path = ChooseFile();
  if (path.isEmpty()) return;
  QDir::setCurrent(QFileInfo(path).absolutePath());  // the next dialog opens here
  LoadFile(path);
}

void TForm1::LoadFile(const QString& path) {
  const QString full = QFileInfo(path).absoluteFilePath();
  m_.FileName = full.toLocal8Bit().toStdString();
  setWindowTitle(full);
  m_.ProgramLines = rodida::LoadProgram(m_.FileName).lines;
  LineButton->setEnabled(true);
}

void TForm1::Button1Click() {
  m_.StopRequested = true;
}

void TForm1::Button2Click() {
  if (Button2->text() == "STEP") {
    Button2->setText("RUN");
    m_.RunMode = true;
  } else {
    Button2->setText("STEP");
    m_.RunMode = false;
  }
}

void TForm1::PaintBox1MouseMove(int x, int y) {
  Label8->setText(
      QString::fromStdString(PointerText(m_, x, y, PaintBox1->height(), DecimalSeparator())));
}

void TForm1::LineButtonClick() {
  if (running_ || !LineButton->isEnabled()) return;
  running_ = true;
  logProblemShown_ = false;
  try {
    Context ctx(m_, canvas_, *this, log_);
    rodida::LineButtonClick(ctx);
  } catch (const std::bad_alloc&) {
    // The run has given back what it held; the window and the loaded program stay.
    ShowProblem("There is not enough memory to draw this program.");
  }
  running_ = false;
  ShowPicture();
  ShowLogProblem();
  if (closeAfterRun_) close();
}

// A message beside the window that does not hold up a run or the controls.
void TForm1::ShowProblem(const QString& text) {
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

std::string TForm1::Edit3Text() {
  return Edit3->text().toLocal8Bit().toStdString();
}

int TForm1::ComboBox1Index() {
  return ComboBox1->currentIndex();
}

void TForm1::SetLabel8(const std::string& text) {
  Label8->setText(QString::fromStdString(text));
}

void TForm1::SetLabel3(const std::string& text) {
  Label3->setText(QString::fromStdString(text));
}

void TForm1::AppendLabel3(const std::string& text) {
  Label3->setText(Label3->text() + QString::fromStdString(text));
  Label3->adjustSize();
}

std::string TForm1::FileButtonCaption() {
  return FileButton->text().toStdString();
}

void TForm1::SetFileButtonCaption(const std::string& caption) {
  FileButton->setText(QString::fromStdString(caption));
}

void TForm1::SetLineButtonEnabled(bool enabled) {
  LineButton->setEnabled(enabled);
}

void TForm1::ShowPicture() {
  pictureClock_.restart();
  if (canvas_.Changes() == shownChanges_) return;
  shownChanges_ = canvas_.Changes();
  canvas_.Flush();
  PaintBox1->update();
}

void TForm1::ProcessMessages() {
  if (++pumpSkips_ < kStepsPerClockRead) return;
  pumpSkips_ = 0;
  if (pumpClock_.nsecsElapsed() < kPumpIntervalNs) return;
  pumpClock_.restart();
  if (pictureClock_.elapsed() >= kPictureIntervalMs) ShowPicture();
  QApplication::processEvents();
}

// The pause of STEP mode: show what was drawn (and what kept the log from being written), then
// sleep until the user does something. A repaint only when the picture changed keeps its own
// paint event from waking the wait.
void TForm1::WaitForMessages() {
  ShowPicture();
  ShowLogProblem();
  QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

char TForm1::DecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  return point.size() == 1 && point.front().unicode() < 128 ? point.front().toLatin1() : '.';
}

}  // namespace rodida
