// The drawing's views of the last run: the picture itself, the relief of the cut
// (relief_view.h), and the path seen from the front and from the side (side_view.h).
//
// Every view is a picture of the drawing's size shown through the picture's zoom and pan, so
// fitting, the line highlight and a click that finds a line work in each, and switching keeps
// the zoom and the selected line. The switch offers the views in the View menu and the tool bar
// (Ctrl+1 to Ctrl+4), the stretch of Z in the side views, and a readout in the status bar: the
// depth under the pointer in the relief, the point under it in a side view. It keeps the
// canvas's relief on, so that every DRAW makes one.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>

#include "gui/side_view.h"
#include "run/path_record.h"

class QAction;
class QLabel;
class QMenu;
class QPainter;
class QStatusBar;
class QToolBar;

namespace rodida {

class TForm1;

enum class DrawingView : int { kPicture = 0, kRelief = 1, kFront = 2, kSide = 3 };

class ViewSwitch : public QObject {
  Q_OBJECT

 public:
  // The stretch of Z in the side views doubles or halves within these. Until the user
  // chooses one for the program, each DRAW takes the largest that shows all of its Z.
  static constexpr double kLeastStretch = 0.125;
  static constexpr double kMostStretch = 64.0;

  ViewSwitch(TForm1& form, QStatusBar& bar, QObject* parent);
  // Adds the views and the stretch to a menu and a tool bar.
  void AddTo(QMenu& menu, QToolBar& bar);

  DrawingView Current() const { return current_; }
  bool ShowsSide() const { return IsSide(); }
  void Show(DrawingView view);
  double ZStretch() const { return stretch_; }
  // The user's choice: the stretch times `factor`.
  void StretchZ(double factor);

  // Where the current view shows a point of the path record, in the canvas's pixels.
  QPointF Place(PathPoint point) const;
  // The program line whose path the current view shows nearest to canvas pixel (x, y), or -1;
  // `distance` receives how far off it passes, in canvas pixels.
  int32_t NearestLine(double x, double y, double* distance = nullptr) const;
  // The projection of the side view shown (or last shown).
  const SideProjection& Projection() const;

 private:
  bool IsSide() const { return current_ == DrawingView::kFront || current_ == DrawingView::kSide; }
  QString Unit() const;
  bool Paint(QPainter& painter);
  void Refresh(bool evenDuringRun) const;
  void PointerMoved(int x, int y);
  void RunEnded();
  void SetStretch(double stretch);
  void FitStretch();
  void UpdateControls();

  TForm1& form_;
  DrawingView current_ = DrawingView::kPicture;
  double stretch_ = 1.0;
  bool stretchChosen_ = false;  // by the user, for the program loaded
  std::array<QAction*, 4> viewActions_{};
  QAction* lessZ_ = nullptr;
  QAction* moreZ_ = nullptr;
  QLabel* stretchLabel_ = nullptr;
  QLabel* readout_ = nullptr;

  // The image of the current view and what it was made from: made again when the run drew
  // more (during a run at most a few times a second), the stretch or the size changed.
  struct Made {
    DrawingView view;
    uint64_t changes;
    size_t points;
    size_t strokes;
    double stretch;
    QSize size;
    bool operator==(const Made&) const = default;
  };
  mutable Made made_{DrawingView::kPicture, 0, 0, 0, 0, QSize()};
  mutable QImage image_;
  mutable SideProjection projection_;
  mutable int32_t deepest_ = 0;
  mutable QElapsedTimer madeClock_;
};

}  // namespace rodida
