// Form1, the program's one window: the drawing above, the control panel below. It owns the
// machine state, the picture and the controls, and serves the simulation as its host; the DRAW
// run itself is the core's. The controls keep the designed names as their object names.
#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <functional>

#include "core/host.h"
#include "core/machine.h"
#include "log/sim_log.h"
#include "raster/raster_canvas.h"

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

  // Loads a part program as a choice in the file dialog does.
  void LoadFile(const QString& path);
  bool Running() const { return running_; }
  Machine& machine() { return m_; }
  RasterCanvas& canvas() { return canvas_; }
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
  void ProcessMessages() override;
  int64_t PumpInterval() override;
  void WaitForMessages() override;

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
  void ShowProblem(const QString& text);
  void ShowLogProblem();

  Machine m_;
  RasterCanvas canvas_;
  SimLog log_;
  bool running_ = false;
  bool closeAfterRun_ = false;
  bool logProblemShown_ = false;
  QElapsedTimer pumpClock_;
  QElapsedTimer pictureClock_;
  int pumpSkips_ = 0;
  uint64_t shownChanges_ = 0;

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
