// Form1, the program's one window: the drawing above, the control panel below. It owns the
// machine state, the picture and the controls, and serves the simulation as its host; the DRAW
// run itself is the core's. The controls keep the designed names as their object names.
//
// For the program view around it (main_window.h) the form tells what it does through signals:
// a program loaded or refused, a run started, paused, refreshed at screen rate, ended, and the
// block being executed; it records which line drew which pixels.
#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <functional>

#include "core/host.h"
#include "core/machine.h"
#include "gui/path_record.h"
#include "log/sim_log.h"
#include "raster/raster_canvas.h"
#include "reader/program_loader.h"

class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rodida {

class PaintBox;
class UpDown;

class TForm1 : public QWidget, public Host {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  // Loads a part program as a choice in the file dialog does. A file that cannot be read is
  // refused (loadFailed) and the program loaded before stays. The path as bytes is the file's
  // name as the system spells it, whatever its encoding.
  void LoadFile(const QString& path);
  void LoadFile(const std::string& path);
  // Loads lines that stand for the program file at `path` (an import): the log goes beside it.
  void LoadLines(const std::string& path, ProgramText lines);
  // The program file as last loaded: its lines and their editor lines (what the check reads).
  const LoadedProgram& Loaded() const { return loaded_; }
  void SetLoaded(LoadedProgram program) { loaded_ = std::move(program); }
  bool Running() const { return running_; }
  Machine& machine() { return m_; }
  RasterCanvas& canvas() { return canvas_; }
  // Which program line drew which pixels in the last run (display only).
  const PathRecord& Record() const { return record_; }
  PaintBox& drawing() { return *drawing_; }
  // The program line of the block being executed (-1: none yet).
  int32_t CurrentLine() const { return currentLine_; }
  // Where the run last showed the tool (the overlay after a run moves the machine's pen on).
  struct Tool {
    int32_t x = 0, y = 0, z = 0;
  };
  Tool ShownTool() const { return shownTool_; }
  // The program line of the last block executed that had one (-1: none yet).
  int32_t LastLine() const { return lastLine_; }
  const SimLog& log() const { return log_; }
  // Replaces the file dialog (tests); returns the chosen path or an empty text.
  std::function<QString()> chooseFile;

  // Handlers.
  void FormCreate();
  // File: opens a program; during a run it is NextPos.
  void OpenOrNextPos();
  void Stop();
  void ToggleRunMode();
  void ShowPointer(int x, int y);
  void Draw();

  // Host.
  std::string CutterRadiusText() override;
  CompensationSide CompensationChoice() override;
  char DecimalSeparator() override;
  void ShowPosition(const std::string& text) override;
  void ClearArcStatus() override;
  void AppendArcStatus(const std::string& mark) override;
  void RunStarted() override;
  void RunEnded() override;
  void BlockExecuted(int32_t programLine) override;
  void ProcessMessages() override;
  int64_t PumpInterval() override;
  void WaitForMessages() override;

 signals:
  void programLoaded();
  void loadFailed(const QString& path, const QString& why);
  void runStarted();
  // The run waits in STEP mode, at the block of `programLine`.
  void paused(int programLine);
  // The picture was brought up to date during a run (at screen rate, never per step).
  void refreshed(int programLine);
  void runEnded();
  // The pointer is over picture pixel (x, y).
  void pointerMoved(int x, int y);
  // What kept a run from being done, in words.
  void problem(const QString& text);

 protected:
  // During a run: Space is NextPos wherever the focus is.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreateControls();
  void CreateShortcuts();
  QString ChooseFile();
  void ShowPicture();
  void ShowPendingPosition();
  void TracePen();
  void RefreshDuringRun();
  void ShowProblem(const QString& text);
  void ShowLogProblem();

  Machine m_;
  LoadedProgram loaded_;
  RasterCanvas canvas_;
  SimLog log_;
  bool running_ = false;
  bool closeAfterRun_ = false;
  bool logProblemShown_ = false;
  QElapsedTimer pumpClock_;
  QElapsedTimer pictureClock_;
  int pumpSkips_ = 0;
  uint64_t shownChanges_ = 0;
  int32_t currentLine_ = -1;
  int32_t lastLine_ = -1;
  Tool shownTool_;
  // The path record: a point every few pixels of the pen's way, kept from the pump that the run
  // calls at every drawn step anyway. Spacing in internal units, 0 until the run's scale is set.
  PathRecord record_;
  bool tracing_ = false;
  int64_t traceSpacing_ = 0;
  int32_t tracedX_ = 0, tracedY_ = 0;
  // During a run the readout shows the tool position at screen rate: the latest text waits here.
  std::string pendingPosition_;
  bool positionPending_ = false;

  QGroupBox* drawingFrame_;
  PaintBox* drawing_;
  QWidget* panel_;
  QLabel* arcStatusLabel_;
  QLabel* runModeCaption_;
  QLabel* compensationCaption_;
  QLabel* radiusCaption_;
  QLabel* positionLabel_;
  QPushButton* stopButton_;
  QPushButton* runModeButton_;
  QPushButton* drawButton_;
  QPushButton* fileButton_;
  QComboBox* compensationBox_;
  QLineEdit* radiusEdit_;
  UpDown* radiusUpDown_;
  QFileDialog* openDialog_;
};

}  // namespace rodida
