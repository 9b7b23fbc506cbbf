#include "gui/view_main.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <filesystem>
#include <new>
#include <system_error>

#include "gui/native_path.h"
#include "gui/paint_box.h"
#include "gui/window_language.h"
#include "motion/step_drawing.h"
#include "reader/line_words.h"
#include "run/draw_run.h"
#include "run/run_context.h"

namespace rodida {

TForm1::TForm1(QWidget* parent)
    : QWidget(parent),
      canvas_(880, 496),
      controls_(*this, canvas_),
      host_(controls_, m_, canvas_, *this) {
  setAcceptDrops(true);
  ConnectControls();
  ConnectHost();
  FormCreate();
}

void TForm1::ConnectControls() {
  controls_.Drawing().onMouseMove = [this](int x, int y) {
    host_.ShowPointer(x, y);
    emit pointerMoved(x, y);
  };
  connect(&controls_.FileButton(), &QPushButton::clicked, this, &TForm1::OpenOrNextPos);
  connect(&controls_.StopButton(), &QPushButton::clicked, this, &TForm1::Stop);
  connect(&controls_.RunModeButton(), &QPushButton::clicked, this, &TForm1::ToggleRunMode);
  connect(&controls_.DrawButton(), &QPushButton::clicked, this, &TForm1::Draw);
}

void TForm1::ConnectHost() {
  connect(&host_, &FormHost::runStarted, this, &TForm1::runStarted);
  connect(&host_, &FormHost::paused, this, &TForm1::Paused);
  connect(&host_, &FormHost::refreshed, this, &TForm1::refreshed);
  connect(&host_, &FormHost::runEnded, this, &TForm1::runEnded);
}

void TForm1::FormCreate() {
  controls_.CompensationChoice().setCurrentIndex(static_cast<int>(CompensationSide::kOff));
  rodida::FormCreate(m_);
  controls_.DrawButton().setEnabled(false);
}

void TForm1::resizeEvent(QResizeEvent*) {
  controls_.Place(size());
}

QString TForm1::ChooseFile() {
  if (chooseFile) return chooseFile();
  QFileDialog& dialog = controls_.OpenDialog();
  dialog.setDirectory(QDir::currentPath());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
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
  ProgramFile file = LoadProgramFile(full);
  if (!file.program.complete()) {
    emit loadFailed(QFile::decodeName(QByteArray::fromStdString(full)),
                    QString::fromStdString(LoadFailureText(file.program)));
    return;
  }
  Load(full, std::move(file.program), std::move(file.text));
}

void TForm1::Load(const std::string& path, LoadedProgram program, std::string text) {
  m_.FileName = path;
  setWindowTitle(QFile::decodeName(QByteArray::fromStdString(path)));
  m_.ProgramLines = program.lines;
  loaded_ = std::move(program);
  loadedText_ = std::make_shared<const std::string>(std::move(text));
  host_.ClearRecord();  // it spoke of the lines of the program before
  extents_ = PathExtents();
  controls_.DrawButton().setEnabled(true);
  emit programLoaded();
}

void TForm1::Stop() {
  m_.StopRequested = true;
}

void TForm1::ToggleRunMode() {
  QPushButton& button = controls_.RunModeButton();
  if (button.text() == "STEP") {
    button.setText("RUN");
    m_.RunMode = true;
  } else {
    button.setText("STEP");
    m_.RunMode = false;
  }
}

void TForm1::Draw() {
  if (running_ || !controls_.DrawButton().isEnabled()) return;
  running_ = true;
  logProblemShown_ = false;
  extents_ = PathExtents();
  try {
    StepDrawing drawing;
    LineWordCache lineWords;
    RunContext ctx(m_, canvas_, host_, log_, drawing, lineWords);
    ctx.extents = &extents_;
    rodida::LineButtonClick(ctx);
  } catch (const std::bad_alloc&) {
    // The run has given back what it held and told its end; the window and the program stay.
    host_.ClearRecord();
    extents_ = PathExtents();
    ShowProblem(tr("There is not enough memory to draw this program."));
  }
  running_ = false;
  host_.ShowPicture();
  ShowLogProblem();
  if (closeAfterRun_) close();
}

// At a STEP pause the user sees what kept the log from being written before anything else.
void TForm1::Paused(int programLine) {
  ShowLogProblem();
  emit paused(programLine);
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
  QString text = QString::fromLocal8Bit(Translated(log_.Problem(), WindowLanguage()));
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

}  // namespace rodida
