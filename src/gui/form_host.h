// The form as the DRAW run's host (core/host.h). The run reads the cutter radius and the
// compensation side from the form's controls and shows its progress on them: DRAW is not
// available and File is NextPos while it runs, the arc status grows, the readout and the
// picture follow it at screen rate (never at every step, which would cost far more than the
// step). Its message pump runs the window's handlers during the run, and Space is NextPos
// wherever the focus is. It follows the pen into the path record (run/path_tracer.h) and tells
// the form, by signals, what the run does.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <cstdint>
#include <string>

#include "core/host.h"
#include "core/machine.h"
#include "run/path_tracer.h"

class QWidget;

namespace rodida {

class FormControls;
class RasterCanvas;

class FormHost : public QObject, public Host {
  Q_OBJECT

 public:
  // The host of runs on `m` and `canvas`, shown on the controls of `form`.
  FormHost(FormControls& controls, Machine& m, RasterCanvas& canvas, QWidget& form);

  // Brings the picture on the screen up to date, when it changed.
  void ShowPicture();
  // The readout shows the point under the pointer, pixel (x, y) of the drawing; it came after
  // any tool position still waiting to be shown.
  void ShowPointer(int x, int y);

  // Which program line drew which pixels in the last run (display only).
  const PathRecord& Record() const { return tracer_.Record(); }
  // The record spoke of a program that is no longer there.
  void ClearRecord() { tracer_.Clear(); }
  // The program line of the last block executed that had one (-1: none yet).
  int32_t LastLine() const { return lastLine_; }
  // Where the run last showed the tool (the overlay after a run moves the machine's pen on).
  struct Tool {
    int32_t x = 0, y = 0, z = 0;
  };
  Tool ShownTool() const { return shownTool_; }

  std::string CutterRadiusText() override;
  CompensationSide CompensationChoice() override;
  char DecimalSeparator() override;
  // A text is shown at once; a run tells the positions as numbers instead.
  void ShowPosition(const std::string& text) override;
  // The readout shows the tool position at screen rate, formatted when it is shown.
  bool TakesToolPositions() override { return true; }
  void ShowToolPosition(const ToolPosition& at) override;
  void ClearArcStatus() override;
  void AppendArcStatus(const std::string& mark) override;
  void RunStarted() override;
  void RunEnded() override;
  void BlockExecuted(int32_t programLine) override;
  void ContourMoved(const ContourMove& move) override { tracer_.ContourMoved(move); }
  void ProcessMessages() override;
  int64_t PumpInterval() override;
  void WaitForMessages() override;

 signals:
  void runStarted();
  // The run waits in STEP mode, at the block of `programLine`.
  void paused(int programLine);
  // The picture was brought up to date during a run (at screen rate, never per step).
  void refreshed(int programLine);
  void runEnded();

 protected:
  // During a run: Space is NextPos wherever the focus is.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowPendingPosition();
  void RefreshDuringRun();

  FormControls& controls_;
  Machine& m_;
  RasterCanvas& canvas_;
  QWidget& form_;
  PathTracer tracer_;
  bool running_ = false;
  QElapsedTimer pumpClock_;
  QElapsedTimer pictureClock_;
  int pumpSkips_ = 0;
  uint64_t shownChanges_ = 0;
  // The program line of the block being executed (-1: none yet).
  int32_t currentLine_ = -1;
  int32_t lastLine_ = -1;
  Tool shownTool_;
  // During a run the readout shows the tool position at screen rate: the latest waits here.
  ToolPosition pendingPosition_;
  bool positionPending_ = false;
};

}  // namespace rodida
