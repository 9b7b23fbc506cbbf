// The status bar's words: the run's state (ready, running line N of M, paused at line N,
// finished with lines, steps and time, stopped at line N, or a message), the tool position and
// the pointer position apart, with axis letters and the program's unit. Line numbers and
// counts are the editor's: "18 lines" is the file's lines as the listing shows them.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "core/machine.h"

class QLabel;
class QStatusBar;

namespace rodida {

class FittingLabel;

// The unit the program's numbers are in, by its last unit command: "mm" after G71, "inch"
// after G70, none before either (the numbers are then internal units, Z as everywhere whole).
QString UnitName(int32_t unitFactor);
// "X 12.50  Y 3.00  Z -1 mm" of the tool; `z` is left out for the pointer.
QString AxesText(double x, double y, const QString& unit);
QString AxesText(double x, double y, int32_t z, const QString& unit);
// How long a run took: "12 ms" below a second, "1.25 s", "12.5 s", "2 min 5 s" above.
QString DurationText(qint64 milliseconds);
// "1 line", "18 lines".
QString LinesText(int lines);

class RunStatus : public QObject {
  Q_OBJECT

 public:
  explicit RunStatus(QStatusBar* bar);

  // `lines` of the loaded program; below 0 without one.
  void Ready(int lines);
  void Running(int line, int lines);
  void Paused(int line);
  void Finished(int lines, int64_t steps, qint64 milliseconds);
  void Stopped(int line);
  // Shortened to the room the status bar has: the whole text is the tooltip.
  void Message(const QString& text);
  // The unit factor the readouts give their numbers in: the loaded program's, then the run's.
  // The readouts shown are written again in it.
  void SetUnit(int32_t unitFactor);
  // The tool at (x, y, z) in internal units.
  void Tool(int32_t x, int32_t y, int32_t z);
  // The pointer over picture pixel (x, y) of a drawing `height` high: the readout's point.
  void Pointer(const Machine& m, int x, int y, int height);

  // The whole state text, however much of it the status bar shows.
  QString State() const;
  QString ToolText() const;
  QString PointerText() const;

 private:
  void ShowTool();
  void ShowPointer();

  FittingLabel* state_;
  QLabel* tool_;
  QLabel* pointer_;
  int32_t unitFactor_;
  int32_t toolX_ = 0, toolY_ = 0, toolZ_ = 0;
  bool pointerShown_ = false;
  int32_t pointerX_ = 0, pointerY_ = 0;  // internal units
};

}  // namespace rodida
