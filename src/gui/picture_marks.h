// What the window marks over the picture and tells of it in the status bar: a grid and the
// extents boxes, each shown on request (View menu, remembered), and the ruler of a Shift drag
// over the drawing; the extents of the last DRAW and the zoom factor in the status bar.
//
// The marks are painted in screen pixels over whatever the drawing shows (the drawing's
// paintMarks calls Paint), so that they keep their size at any zoom. They follow the form: a
// run or a newly loaded program takes away the ruler and the extents of the picture before.
#pragma once

#include <QObject>
#include <QPointF>
#include <QString>
#include <cstdint>

#include "gui/picture_ruler.h"
#include "motion/path_extents.h"

class QAction;
class QLabel;
class QMenu;
class QPainter;
class QSettings;
class QStatusBar;

namespace rodida {

class PaintBox;
class PictureNavigator;
class TForm1;

class PictureMarks : public QObject {
  Q_OBJECT

 public:
  PictureMarks(QSettings& settings, TForm1& form, PictureNavigator& navigator, QStatusBar& bar);

  // The switches of the grid and of the extents boxes, for the View menu.
  void AddActions(QMenu& menu);
  QAction& GridAction() { return *grid_; }
  QAction& ExtentsAction() { return *extentsBoxes_; }

  // Paints the grid, the extents boxes and the ruler over the drawing, in screen pixels.
  void Paint(QPainter& painter);

  // What the ruler reads (empty: no ruler), the grid's label (empty: no grid), the extents and
  // the zoom as the status bar shows them.
  QString RulerText() const;
  QString GridText() const;
  QString ExtentsText() const;
  QString ZoomText() const;

 private:
  void Measured(QPointF from, QPointF to);
  void RunStarted();
  void RunEnded();
  void Forget();
  void ShowExtents();
  QAction* Switch(const QString& text, const char* name, const char* key);

  QSettings& settings_;
  TForm1& form_;
  PaintBox& drawing_;
  PictureRuler ruler_;
  // The extents of the picture shown and the unit factor they are read in.
  PathExtents extents_;
  int32_t unitFactor_ = 1;
  QAction* grid_;
  QAction* extentsBoxes_;
  QLabel* extentsLabel_;
  QLabel* zoomLabel_;
};

}  // namespace rodida
