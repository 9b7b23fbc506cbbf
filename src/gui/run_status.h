// The status bar's words: the run's state (ready, running line N of M, paused at line N,
// finished with lines, steps and time, stopped at line N, or a message), the tool position and
// the pointer position apart, with axis letters and the program's unit. Line numbers are the
// editor's.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "core/machine.h"

class QLabel;
class QStatusBar;

namespace rodida {

// The unit the program's numbers are in, by its last unit command: "mm" after G71, "inch"
// after G70, "steps" before either (the numbers are then internal units).
QString UnitName(int32_t unitFactor);
// "X 12.50  Y 3.00  Z -1 mm" of the tool; `z` is left out for the pointer.
QString AxesText(double x, double y, const QString& unit);
QString AxesText(double x, double y, int32_t z, const QString& unit);

class RunStatus : public QObject {
  Q_OBJECT

 public:
  explicit RunStatus(QStatusBar* bar);

  void Ready(int programLines);
  void Running(int line, int lines);
  void Paused(int line);
  void Finished(int lines, int64_t steps, qint64 milliseconds);
  void Stopped(int line);
  void Message(const QString& text);
  // The tool at (x, y, z) in internal units under the machine's unit.
  void Tool(const Machine& m, int32_t x, int32_t y, int32_t z);
  // The pointer over picture pixel (x, y) of a drawing `height` high: the readout's point.
  void Pointer(const Machine& m, int x, int y, int height);

  QString State() const;
  QString ToolText() const;
  QString PointerText() const;

 private:
  QLabel* state_;
  QLabel* tool_;
  QLabel* pointer_;
};

}  // namespace rodida
