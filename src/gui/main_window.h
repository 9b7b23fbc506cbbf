// The main window: the form of the program (view_main.h) as its central widget, unchanged, and
// around it what a user needs to follow and check a program: the program listing and the
// findings as dock panels, menus and a tool bar for the file at hand and the view of the
// picture, and a status bar with the run's state and the tool and pointer positions.
//
// It holds no simulation: it listens to the form's signals and reads the machine state. What it
// shows the user chose to show is kept in the settings. main_window.cpp builds the window and
// follows the run; main_window_files.cpp works on the file at hand (load, reload, import,
// check, save the picture, open the log).
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "check/finding.h"
#include "core/host.h"

class QAction;
class QDockWidget;
class QMenu;
class QPushButton;
class QSettings;
class QTimer;
class QToolBar;

namespace rodida {

class FileAtHand;
class ImportJob;
class ImportOffer;
class FindingsPanel;
class PictureMarks;
class PictureNavigator;
class ProgramListing;
class RunStatus;
class TForm1;
class ViewSwitch;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The drawing keeps its designed size at the window's default size.
  explicit MainWindow(QSettings& settings, QWidget* parent = nullptr);

  TForm1& Form() { return *form_; }
  ProgramListing& Listing() { return *listing_; }
  FindingsPanel& Findings() { return *findings_; }
  RunStatus& Status() { return *status_; }
  PictureNavigator& Navigator() { return *navigator_; }
  PictureMarks& Marks() { return *marks_; }
  QDockWidget& ListingDock() { return *listingDock_; }
  QDockWidget& FindingsDock() { return *findingsDock_; }
  ImportOffer& Offer() { return *offer_; }
  ViewSwitch& Views() { return *views_; }

  // Imports the file at `path` from the common G-code dialect, or normalises one of this
  // dialect, and loads the translation; the program as written stays when the import stops at
  // a line.
  void Import(const QString& path);
  bool Imported() const { return imported_; }
  bool Importing() const;

  // Loads a program file; the path as the system spells it.
  void Open(const std::string& path);
  void Reload();
  bool SavePicture(const QString& path);
  // Whether a change of the file on disk draws it again after reloading.
  void SetDrawOnChange(bool on);

  // Editor line of a program line (0 for none), and the first program line that starts at an
  // editor line (-1 for none).
  int EditorLineOf(int programLine) const;
  int ProgramLineOf(int editorLine) const;
  // Selects an editor line in the listing and highlights the path its block drew.
  void SelectLine(int editorLine);
  // The program line whose path is highlighted (-1: none).
  int HighlightedLine() const { return highlighted_; }

  // Replaces the save dialog (tests); returns the chosen path or an empty text.
  std::function<QString()> choosePicturePath;
  // Opens the log in the system's viewer and calls `failed` when none opened it; the window
  // then shows the log itself (tests replace it).
  std::function<void(const QString& path, std::function<void()> failed)> openInViewer;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateDocks();
  void CreateActions();
  void CreateMenus();
  void ConnectForm();
  void FitToForm();
  void RestoreView();
  void RememberView();
  QString ChooseProgram();
  QString LoadedPath() const;

  void ProgramLoaded();
  void LoadFailed(const QString& path, const QString& why);
  void RunStarted();
  void Refreshed(int programLine);
  void Paused(int programLine);
  void RunEnded();
  void Check();
  void ImportProgressed(long calls);
  void ImportFinished();
  void ShowTool();
  void Problem(const QString& text);
  void ChangedOnDisk();
  void PictureClicked(QPoint pixel);
  void Highlight(int programLine);
  void PaintHighlight(QPainter& painter);
  void UpdateRecentMenu();
  void UpdateActions();
  void SaveCurrentPicture();
  void OpenLog();
  void ShowLogInside(const QString& path);
  void ClearPicture();

  QSettings& settings_;
  TForm1* form_;
  ProgramListing* listing_;
  FindingsPanel* findings_;
  QDockWidget* listingDock_;
  QDockWidget* findingsDock_;
  RunStatus* status_;
  PictureNavigator* navigator_;
  PictureMarks* marks_;
  ViewSwitch* views_;
  FileAtHand* file_;
  QTimer* recheck_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QAction* openAction_ = nullptr;
  QAction* reloadAction_ = nullptr;
  QAction* saveAction_ = nullptr;
  QAction* logAction_ = nullptr;
  QAction* drawOnChangeAction_ = nullptr;

  std::vector<int32_t> editorLineOf_;
  std::vector<Finding> importFindings_;
  // The check's findings of the loaded program and the settings they were made under: a check
  // walks the whole program, so it is made again only when the program or a setting changed.
  struct CheckedUnder {
    std::string radius;
    CompensationSide side;
    std::vector<Finding> findings;
  };
  std::optional<CheckedUnder> checked_;
  // The findings the panel and the listing show (none before the program's first check).
  std::optional<std::vector<Finding>> shownFindings_;
  ImportOffer* offer_;
  ImportJob* import_;
  QPushButton* cancelImport_;
  bool drawBeforeImport_ = false;
  bool imported_ = false;
  bool importing_ = false;
  bool importedOwnDialect_ = false;  // the import only normalised line ends and letters
  int editorLineCount_ = 0;
  int highlighted_ = -1;
  bool fitted_ = false;
  bool reloadAfterRun_ = false;
  bool closeAfterRun_ = false;
  QElapsedTimer runClock_;
};

}  // namespace rodida
