// The main window's work on the file at hand: choosing, loading and reloading it, importing a
// program of the common dialect, checking what is loaded, saving the picture and opening the log.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "check/finding_list.h"
#include "check/message_language.h"
#include "check/program_check.h"
#include "gui/file_at_hand.h"
#include "gui/findings_panel.h"
#include "gui/form_controls.h"
#include "gui/import_job.h"
#include "gui/import_offer.h"
#include "gui/log_view.h"
#include "gui/main_window.h"
#include "gui/program_listing.h"
#include "gui/program_unit.h"
#include "gui/run_status.h"
#include "gui/system_viewer.h"
#include "gui/view_main.h"
#include "gui/window_language.h"
#include "import/import.h"
#include "log/log_name.h"
#include "raster/picture_file.h"
#include "reader/program_loader.h"

namespace rodida {

namespace {

QString Decoded(const std::string& bytes) {
  return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// The text of the file an import was made from, which the listing shows: the import reads it
// for itself and keeps only its translation.
std::string OriginalText(const std::string& path) {
  std::string text;
  std::uintmax_t size = 0;
  const LoadStatus status = ReadProgramFile(path, text, size);
  if (status != LoadStatus::Loaded && status != LoadStatus::ReadFailed) text.clear();
  return text;
}

}  // namespace

QString MainWindow::LoadedPath() const {
  return Decoded(form_->machine().FileName);
}

// The open dialog starts in the loaded file's folder (else the current one).
QString MainWindow::ChooseProgram() {
  const QString loaded = LoadedPath();
  const QString folder = loaded.isEmpty() ? QDir::currentPath() : QFileInfo(loaded).absolutePath();
  return QFileDialog::getOpenFileName(
      this, tr("Open a part program"), folder,
      "CNC Daten (*.cnc *.CNC);;G-Code (*.nc *.ngc *.tap);;alle Dateien (*)");
}

void MainWindow::Open(const std::string& path) {
  form_->LoadFile(path);
}

void MainWindow::Reload() {
  if (form_->Running() || form_->machine().FileName.empty()) return;
  form_->LoadFile(form_->machine().FileName);
}

void MainWindow::SetDrawOnChange(bool on) {
  drawOnChangeAction_->setChecked(on);
}

void MainWindow::ChangedOnDisk() {
  if (form_->Running()) {
    reloadAfterRun_ = true;
    return;
  }
  // A file removed or made unreadable is not loaded again: its load error says so.
  const std::shared_ptr<const std::string> before = form_->LoadedText();
  Reload();
  if (form_->LoadedText() == before) return;
  findings_->AddMessage(Severity::Note, tr("The file changed on disk and was loaded again."));
  if (drawOnChangeAction_->isChecked()) {
    // After this handler, as if DRAW were clicked.
    QTimer::singleShot(0, form_, [this] {
      QPushButton& draw = form_->Controls().DrawButton();
      if (draw.isEnabled()) draw.click();
    });
  }
}

void MainWindow::ProgramLoaded() {
  const Machine& m = form_->machine();
  const LoadedProgram& loaded = form_->Loaded();
  const QString path = LoadedPath();
  const std::shared_ptr<const std::string>& text = form_->LoadedText();
  imported_ = importing_;
  if (!imported_) importFindings_.clear();
  if (path != file_->Path()) ClearPicture();
  editorLineOf_ = loaded.editorLines.ToVector();
  listing_->SetProgram(text,
                       imported_ ? tr("%1 (imported; the original's lines)").arg(path) : path);
  // The count the listing shows, which the findings and the run's line numbers use too; an
  // empty file has no line.
  editorLineCount_ = text->empty() ? 0 : listing_->LineCount();
  setWindowTitle(!imported_ ? form_->windowTitle()
                 : importedOwnDialect_
                     ? tr("%1 (imported as Rodida's own dialect)").arg(form_->windowTitle())
                     : tr("%1 (imported from common G-code)").arg(form_->windowTitle()));
  findings_->ClearMessages();
  checked_.reset();
  shownFindings_.reset();  // the listing of the program loaded has no marks yet
  Check();
  Highlight(-1);
  file_->Loaded(path);
  UpdateRecentMenu();
  status_->Ready(editorLineCount_);
  status_->SetUnit(ProgramUnitFactor(m.ProgramLines));
  UpdateActions();
  if (imported_) return;
  const DialectGuess dialect = GuessDialect(*text);
  if (dialect.RunsAsWritten()) {
    offer_->Clear();
  } else if (offer_->Remembered(path)) {
    Import(path);
  } else {
    offer_->Offer(path, dialect);
  }
}

// The import runs beside the event loop (import_job.h); DRAW waits for it, and Cancel in the
// status bar stops it.
void MainWindow::Import(const QString& path) {
  if (form_->Running() || import_->Running()) return;
  const std::string file =
      path == LoadedPath() ? form_->machine().FileName : QFile::encodeName(path).toStdString();
  import_->Start(path, file);
  ImportProgressed(0);
  cancelImport_->show();
  QPushButton& draw = form_->Controls().DrawButton();
  drawBeforeImport_ = draw.isEnabled();
  draw.setEnabled(false);
  UpdateActions();
}

bool MainWindow::Importing() const {
  return import_->Running();
}

void MainWindow::ImportProgressed(long calls) {
  const QString name = QFileInfo(import_->Path()).fileName();
  status_->Message(calls == 0
                       ? tr("Importing %1...").arg(name)
                       : tr("Importing %1: %2 of rs274's moves so far...").arg(name).arg(calls));
}

void MainWindow::ImportFinished() {
  cancelImport_->hide();
  form_->Controls().DrawButton().setEnabled(drawBeforeImport_);
  UpdateActions();
  const QString path = import_->Path();
  ImportedProgram program = import_->Take();
  if (path != LoadedPath()) {
    status_->Message(tr("Import of %1 dropped: another program was opened meanwhile")
                         .arg(QFileInfo(path).fileName()));
    return;
  }
  const std::string file = form_->machine().FileName;
  importFindings_ = program.findings;
  if (!program.complete && import_->Cancelled()) {
    // Cancelled by the user: the program as written stays, and the offer to import it too.
    Check();
    status_->Message(tr("Import of %1 cancelled").arg(QFileInfo(path).fileName()));
    return;
  }
  if (!program.complete) {
    // The program as written stays; the import's findings say where and why it stopped.
    offer_->Remember(path, false);
    offer_->Clear();
    Check();
    status_->Message(tr("Not imported: see the findings for why the import stopped"));
    findings_->AddMessage(Severity::Error,
                          tr("%1: the import stopped at an error finding.").arg(path));
    return;
  }
  importing_ = true;
  importedOwnDialect_ = program.route == ImportRoute::Normalised;
  form_->Load(file, LoadedProgramOf(program), OriginalText(file));
  importing_ = false;
  offer_->Imported(path, program);
}

// The findings of the loaded program under the settings now in the form, the run's own among
// them (the check walks the program as a DRAW does); the findings never change the run.
void MainWindow::Check() {
  if (form_->machine().FileName.empty()) return;
  const std::string radius = form_->RunHost().CutterRadiusText();
  const CompensationSide side = form_->RunHost().CompensationChoice();
  if (!checked_ || checked_->radius != radius || checked_->side != side) {
    checked_ = CheckedUnder{radius, side, CheckProgram(form_->Loaded(), radius, side)};
  }
  // An import's own findings first (what the translation did), then the check's of what runs.
  std::vector<Finding> findings =
      Translated(MergeFindings(importFindings_, checked_->findings), WindowLanguage());
  // After a DRAW they are mostly the ones shown: marking the listing's lines again would lay out
  // all of its rows while the user waits for the run's end.
  const auto same = [](const Finding& a, const Finding& b) {
    return a.severity == b.severity && a.line == b.line && a.text == b.text;
  };
  if (shownFindings_ && std::ranges::equal(*shownFindings_, findings, same)) return;
  findings_->SetFindings(findings);
  listing_->SetFindings(findings);
  shownFindings_ = std::move(findings);
}

void MainWindow::LoadFailed(const QString& path, const QString& english) {
  const QString why = QString::fromStdString(Translated(english.toStdString(), WindowLanguage()));
  const QString kept =
      form_->machine().FileName.empty() ? QString() : " " + tr("The program loaded before stays.");
  // The name shortened in its middle, so that the status bar has room for why.
  const QString name = QFileInfo(path).fileName();
  const QString shortName = name.size() <= 40 ? name : name.left(20) + "…" + name.right(19);
  status_->Message(tr("Not loaded: %1: %2").arg(shortName, why));
  findings_->ShowLoadError(path + ": " + why + "." + kept);
  // A file that is gone stays watched by its folder, so that it loads again when it is back.
  if (path == LoadedPath()) file_->Loaded(path);
}

void MainWindow::UpdateRecentMenu() {
  recentMenu_->clear();
  for (const QString& path : file_->Recent()) {
    recentMenu_->addAction(path, this, [this, path] {
      if (!form_->Running()) form_->LoadFile(path);
    });
  }
  recentMenu_->setEnabled(!recentMenu_->isEmpty() && !form_->Running());
}

// The picture as PNG, through the guard the log passes too: into a new file that takes the name
// once complete, never through a link, never over the program or its log.
bool MainWindow::SavePicture(const QString& path) {
  const std::string& program = form_->machine().FileName;
  const std::string log = form_->log().Path().empty() ? LogFileName(program) : form_->log().Path();
  std::vector<KeptFile> keep;
  if (!program.empty()) keep = {{program, "the part program"}, {log, "the log"}};
  const std::string problem =
      rodida::SavePicture(form_->canvas().Picture(), QFile::encodeName(path).toStdString(), keep);
  if (!problem.empty()) {
    QString text = Decoded(Translated(problem, WindowLanguage()));
    text[0] = text[0].toUpper();
    Problem(tr("%1: it was not saved.").arg(text));
    return false;
  }
  status_->Message(tr("Picture saved to %1").arg(path));
  return true;
}

void MainWindow::SaveCurrentPicture() {
  QString path;
  if (choosePicturePath) {
    path = choosePicturePath();
  } else {
    const QString loaded = LoadedPath();
    const QString suggested = loaded.isEmpty() ? QDir::current().filePath("picture.png")
                                               : QFileInfo(loaded).absolutePath() + "/" +
                                                     QFileInfo(loaded).completeBaseName() + ".png";
    path = QFileDialog::getSaveFileName(this, tr("Save the picture"), suggested, "PNG (*.png)");
  }
  if (!path.isEmpty()) SavePicture(path);
}

// In the system's viewer for logs; where there is none, or it fails, inside the window.
void MainWindow::OpenLog() {
  const std::string log = LogFileName(form_->machine().FileName);
  if (!std::filesystem::exists(log)) {
    status_->Message(tr("There is no log yet: DRAW writes it."));
    return;
  }
  const QString path = Decoded(log);
  const auto failed = [this, path] { ShowLogInside(path); };
  if (openInViewer) {
    openInViewer(path, failed);
  } else {
    OpenInSystemViewer(path, this, failed);
  }
}

// A view of the log as it is now: one opened before showed an older run's.
void MainWindow::ShowLogInside(const QString& path) {
  for (LogView* before : findChildren<LogView*>()) before->close();
  status_->Message(tr("No viewer opened the log: it is shown here"));
  auto* view = new LogView(path, this);
  view->show();
}

// The picture of the program before would stand under the new one's title until DRAW.
void MainWindow::ClearPicture() {
  RasterCanvas& canvas = form_->canvas();
  canvas.FillRect(0, 0, canvas.Width(), canvas.Height());
  form_->RunHost().ShowPicture();
}

}  // namespace rodida
