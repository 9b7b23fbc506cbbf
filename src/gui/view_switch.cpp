/*
 * Lets the drawing show something other than the picture and keeps the image for that view. The
 * constructor hooks Paint into the drawing and listens to the form; from then on the views'
 * actions, the pointer and the end of a run drive it. Show and SetStretch only change state and
 * ask for a repaint, and Refresh makes the image when Paint, Projection or RunEnded next needs it.
 * Refresh compares a key of everything the image depends on with the key of the last one made, so
 * unchanged content costs nothing.
 */
#include "gui/view_switch.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
#include <cmath>

#include "gui/paint_box.h"
#include "gui/relief_view.h"
#include "gui/run_status.h"
#include "gui/view_main.h"

namespace rodida {

namespace {

// During a run a side view or the relief is made again at most this often: each costs a walk
// over the whole record or the whole relief.
constexpr qint64 kRemakeDuringRunMs = 250;
// A fitted stretch shows the run's Z in at most this share of the drawing's height.
constexpr double kFilledHeight = 0.8;

// The text of a stretch: "Z ×4", "Z ×0.5".
QString StretchText(double stretch) {
  return QString("Z \u00D7%1").arg(stretch, 0, 'g', 4);
}

}  // namespace

ViewSwitch::ViewSwitch(TForm1& form, QStatusBar& bar, QObject* parent)
    : QObject(parent), form_(form) {
  form_.canvas().KeepRelief(true);
  const struct {
    QString text, tip;
    const char* name;
  } views[] = {
      {tr("&Picture"), tr("The picture of the cut (Ctrl+1)"), "PictureViewAction"},
      {tr("&Relief"), tr("The relief of the cut, coloured by depth (Ctrl+2)"), "ReliefViewAction"},
      {tr("&X-Z"), tr("The path from the front: X across, Z up (Ctrl+3)"), "FrontViewAction"},
      {tr("&Y-Z"), tr("The path from the side: Y across, Z up (Ctrl+4)"), "SideViewAction"},
  };
  auto* group = new QActionGroup(this);
  // The row number is cast to DrawingView and added to Key_1, so the rows must stay in the order
  // of the enum.
  for (int i = 0; i < 4; ++i) {
    QAction* action = group->addAction(views[i].text);
    action->setObjectName(views[i].name);
    action->setToolTip(views[i].tip);
    action->setCheckable(true);
    action->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)));
    // Connected to triggered, not toggled: setChecked in Show does not emit triggered, so Show
    // cannot call itself through the action.
    connect(action, &QAction::triggered, this, [this, i] { Show(static_cast<DrawingView>(i)); });
    viewActions_[static_cast<size_t>(i)] = action;
  }
  viewActions_[0]->setChecked(true);

  lessZ_ = new QAction(tr("Stretch Z &less"), this);
  lessZ_->setObjectName("LessZAction");
  lessZ_->setIconText(QString("Z \u2212"));
  lessZ_->setToolTip(tr("Stretch Z half as much in the side views"));
  connect(lessZ_, &QAction::triggered, this, [this] { StretchZ(0.5); });
  moreZ_ = new QAction(tr("Stretch Z &more"), this);
  moreZ_->setObjectName("MoreZAction");
  moreZ_->setIconText(QString("Z +"));
  moreZ_->setToolTip(tr("Stretch Z twice as much in the side views"));
  connect(moreZ_, &QAction::triggered, this, [this] { StretchZ(2.0); });
  stretchLabel_ = new QLabel(StretchText(stretch_));
  stretchLabel_->setObjectName("ZStretchLabel");
  stretchLabel_->setToolTip(tr("How much Z is stretched against X and Y in the side views"));

  readout_ = new QLabel;
  readout_->setObjectName("ViewReadout");
  bar.addPermanentWidget(readout_);

  PaintBox& drawing = form_.Controls().Drawing();
  drawing.paintView = [this](QPainter& painter) { return Paint(painter); };
  connect(&form_, &TForm1::pointerMoved, this, &ViewSwitch::PointerMoved);
  connect(&form_, &TForm1::runEnded, this, &ViewSwitch::RunEnded);
  // Only the mark of the user's choice is dropped here; the stretch itself stays until the next
  // run ends and fits it.
  connect(&form_, &TForm1::programLoaded, this, [this] { stretchChosen_ = false; });
  // Comes last because it uses both stretch actions, the label and the readout.
  UpdateControls();
}

void ViewSwitch::AddTo(QMenu& menu, QToolBar& bar) {
  menu.addSeparator();
  bar.addSeparator();
  for (QAction* action : viewActions_) {
    menu.addAction(action);
    bar.addAction(action);
  }
  menu.addAction(lessZ_);
  menu.addAction(moreZ_);
  bar.addAction(lessZ_);
  // The tool bar takes ownership of the label, which was made without a parent.
  bar.addWidget(stretchLabel_);
  bar.addAction(moreZ_);
  UpdateControls();
}

void ViewSwitch::Show(DrawingView view) {
  if (view == current_) return;
  // Set before UpdateControls, which enables the stretch controls by the current view. The image
  // is left to the repaint: its key holds the view, so Refresh makes it again.
  current_ = view;
  viewActions_[static_cast<size_t>(view)]->setChecked(true);
  UpdateControls();
  readout_->clear();
  form_.Controls().Drawing().update();
}

void ViewSwitch::StretchZ(double factor) {
  // Marked even when the limits leave the stretch as it was; from then on RunEnded no longer fits
  // it for this program.
  stretchChosen_ = true;
  SetStretch(stretch_ * factor);
}

void ViewSwitch::SetStretch(double stretch) {
  // Beyond a limit the stretch stays on it: 64 times 2 is cut back to 64, equals the present
  // value, and nothing is repainted.
  stretch = std::clamp(stretch, kLeastStretch, kMostStretch);
  if (stretch == stretch_) return;
  stretch_ = stretch;
  stretchLabel_->setText(StretchText(stretch_));
  UpdateControls();
  form_.Controls().Drawing().update();
}

// The largest stretch (a power of two) at which the run's range of Z fills at most
// kFilledHeight of the drawing's height.
void ViewSwitch::FitStretch() {
  const Machine& m = form_.machine();
  // Projected at a stretch of 1, so that the range below is the height in pixels before any
  // stretching.
  const SideProjection unstretched = ProjectionOf(
      form_.RunHost().Record(), false, QSize(form_.canvas().Width(), form_.canvas().Height()),
      static_cast<double>(m.Scale) * m.UnitFactor, 1.0);
  const double range =
      (unstretched.highestZ - static_cast<double>(unstretched.lowestZ)) * unstretched.zPixels;
  // An empty or flat path has no range to fit and keeps the present stretch; written this way
  // round, the test also catches a NaN.
  if (!(range > 0)) return;
  double stretch = kMostStretch;
  // With a height of 400 the limit is 320 pixels: a range of 30 gives 1920 at 64, then 960, 480
  // and 240, so the stretch becomes 8. The loop ends at kLeastStretch even if the range is still
  // too high there.
  while (stretch > kLeastStretch && range * stretch > kFilledHeight * form_.canvas().Height()) {
    stretch /= 2;
  }
  // Not through StretchZ, which would count as the user's choice and stop later runs from being
  // fitted.
  SetStretch(stretch);
}

void ViewSwitch::UpdateControls() {
  lessZ_->setEnabled(IsSide() && stretch_ > kLeastStretch);
  moreZ_->setEnabled(IsSide() && stretch_ < kMostStretch);
  stretchLabel_->setEnabled(IsSide());
  // Shown in every view (empty in the picture's, whose readout is the form's): showing and
  // hiding it would lay out the status bar again and change the drawing's size.
  if (current_ == DrawingView::kPicture) readout_->clear();
}

QString ViewSwitch::Unit() const {
  return UnitName(form_.machine().UnitFactor);
}

const SideProjection& ViewSwitch::Projection() const {
  // Forced, so that a caller gets the projection of the present record even during a run. Outside
  // the side views Refresh leaves projection_ alone, and the last one is returned.
  Refresh(true);
  return projection_;
}

QPointF ViewSwitch::Place(PathPoint point) const {
  if (!IsSide()) return QPointF(point.x, point.y);
  return Projection().Place(point);
}

int32_t ViewSwitch::NearestLine(double x, double y, double* distance) const {
  const PathRecord& record = form_.RunHost().Record();
  if (!IsSide()) return record.NearestLine(x, y, distance);
  return NearestSideLine(record, Projection(), QPointF(x, y), distance);
}

// Makes the current view's image again when what it shows has changed.
void ViewSwitch::Refresh(bool evenDuringRun) const {
  if (current_ == DrawingView::kPicture) return;
  RasterCanvas& canvas = form_.canvas();
  const PathRecord& record = form_.RunHost().Record();
  const QSize size(canvas.Width(), canvas.Height());
  // The stretch counts as 0 in the relief, so that changing it does not make the relief again.
  const Made now{current_,
                 canvas.Changes(),
                 record.PointCount(),
                 record.StrokeCount(),
                 IsSide() ? stretch_ : 0,
                 size};
  if (now == made_) return;
  // A new view, stretch or size must show at once; only growth of the record or the canvas may
  // wait.
  const bool sameLook =
      now.view == made_.view && now.stretch == made_.stretch && now.size == made_.size;
  // Returning here leaves made_ as it was, so a later paint sees the difference again. With an
  // image made at 0 ms, a paint at 100 ms shows it unchanged and one at 260 ms makes a new one.
  if (!evenDuringRun && sameLook && form_.Running() && madeClock_.isValid() &&
      madeClock_.elapsed() < kRemakeDuringRunMs) {
    return;
  }
  made_ = now;
  madeClock_.start();
  if (current_ == DrawingView::kRelief) {
    const DepthView relief = canvas.Relief();
    deepest_ = DeepestOf(relief);
    image_ = ReliefImage(relief);
    return;
  }
  const Machine& m = form_.machine();
  const double unitPixels = static_cast<double>(m.Scale) * m.UnitFactor;
  projection_ = ProjectionOf(record, current_ == DrawingView::kSide, size, unitPixels, stretch_);
  image_ = DrawSideView(record, projection_);
}

bool ViewSwitch::Paint(QPainter& painter) {
  if (current_ == DrawingView::kPicture) return false;
  Refresh(false);
  const PaintBox& drawing = form_.Controls().Drawing();
  // The image stands on the drawing's lower edge: 480 rows in a drawing 500 high start at 20.
  // PointerMoved takes off the same offset.
  const int top = drawing.height() - image_.height();
  painter.drawImage(0, top, image_);
  if (current_ == DrawingView::kRelief) {
    PaintReliefLegend(painter, deepest_, Unit());
  } else {
    PaintSideAxes(painter, projection_, drawing.Zoom(), top, Unit());
  }
  return true;
}

void ViewSwitch::PointerMoved(int x, int y) {
  if (current_ == DrawingView::kPicture) return;
  RasterCanvas& canvas = form_.canvas();
  // From the drawing's row to the canvas's: with heights 500 and 480, y = 30 is row 10. Above the
  // canvas the row is negative.
  const int row = y - (form_.Controls().Drawing().height() - canvas.Height());
  if (current_ == DrawingView::kRelief) {
    const DepthView relief = canvas.Relief();
    const bool inside =
        relief.depth != nullptr && x >= 0 && x < relief.width && row >= 0 && row < relief.height;
    readout_->setText(inside ? tr("Depth %1").arg(DepthText(relief.At(x, row), Unit())) : "");
    return;
  }
  const SideProjection& projection = Projection();
  const Machine& m = form_.machine();
  // Undoes scale, offset and unit factor in that order: picture pixel 200 with scale 2, offset 10
  // and factor 5 gives (100 + 10) / 5 = 22.
  const bool alongY = current_ == DrawingView::kSide;
  // The inverse of the view mapping, as exact as the pixel allows.
  const double units =
      (projection.PictureAt(x) / m.Scale + (alongY ? m.OffsetY : m.OffsetX)) / m.UnitFactor;
  // Rounding -0.3 gives -0, which would print with its sign; the test for 0 below replaces it with
  // a plain 0.
  const double z = std::round(projection.ZAt(row));
  readout_->setText(QString("%1 %2  Z %3 %4")
                        .arg(alongY ? "Y" : "X")
                        .arg(units, 0, 'f', 2)
                        .arg(z == 0 ? 0.0 : z, 0, 'f', 0)
                        .arg(Unit()));
}

void ViewSwitch::RunEnded() {
  // Fitted in the picture view too, so that a side view opened later has the right stretch, and
  // before Refresh, so that the image is made only once.
  if (!stretchChosen_) FitStretch();
  if (current_ == DrawingView::kPicture) return;
  // Forced, because the last paint of the run may have been held back and would leave its final
  // steps out.
  Refresh(true);
  form_.Controls().Drawing().update();
}

}  // namespace rodida
