#include "gui/picture_marks.h"

#include <QAction>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSettings>
#include <QStatusBar>
#include <algorithm>

#include "gui/extents_overlay.h"
#include "gui/paint_box.h"
#include "gui/picture_grid.h"
#include "gui/picture_navigator.h"
#include "gui/picture_units.h"
#include "gui/stored_setting.h"
#include "gui/view_main.h"

namespace rodida {

namespace {

constexpr const char* kGridShownKey = "view/grid";
constexpr const char* kExtentsShownKey = "view/extents";
constexpr double kExtentsTypeSize = 0.8;

}  // namespace

PictureMarks::PictureMarks(QSettings& settings, TForm1& form, PictureNavigator& navigator,
                           QStatusBar& bar)
    : QObject(&form), settings_(settings), form_(form), drawing_(form.Controls().Drawing()) {
  grid_ = Switch(tr("&Grid"), "GridAction", kGridShownKey);
  extentsBoxes_ = Switch(tr("&Extents boxes"), "ExtentsAction", kExtentsShownKey);
  extentsLabel_ = new QLabel(&bar);
  extentsLabel_->setObjectName("Extents");
  // Two lines in a smaller type, beside the run's state and the positions. Their height is
  // held from the start, so that the bar keeps its height and the drawing its size when they
  // come and go.
  QFont small = extentsLabel_->font();
  if (small.pointSizeF() > 0) {
    small.setPointSizeF(small.pointSizeF() * kExtentsTypeSize);
  } else {
    small.setPixelSize(std::max(1, static_cast<int>(small.pixelSize() * kExtentsTypeSize)));
  }
  extentsLabel_->setFont(small);
  // As high as the label asks to be for two lines, which is more than twice their spacing: a
  // bar that grew with them would take its growth from the drawing, at the end of every DRAW,
  // and give it back at the start of the next, while it draws.
  extentsLabel_->setText("0\n0");
  extentsLabel_->setMinimumHeight(extentsLabel_->sizeHint().height());
  extentsLabel_->clear();
  bar.addPermanentWidget(extentsLabel_);
  zoomLabel_ = new QLabel(ZoomFactorText(1.0), &bar);
  zoomLabel_->setObjectName("ZoomFactor");
  zoomLabel_->setToolTip(tr("How much the picture is enlarged"));
  bar.addPermanentWidget(zoomLabel_);

  drawing_.paintMarks = [this](QPainter& painter) { Paint(painter); };
  connect(&navigator, &PictureNavigator::measured, this, &PictureMarks::Measured);
  // A click (on the picture: it selects a line) ends the measuring.
  connect(&navigator, &PictureNavigator::clicked, this, [this] {
    ruler_.Clear();
    drawing_.update();
  });
  connect(&navigator, &PictureNavigator::zoomChanged, this,
          [this](double scale) { zoomLabel_->setText(ZoomFactorText(scale)); });
  connect(&form, &TForm1::runStarted, this, &PictureMarks::RunStarted);
  connect(&form, &TForm1::runEnded, this, &PictureMarks::RunEnded);
  connect(&form, &TForm1::programLoaded, this, &PictureMarks::Forget);
}

QAction* PictureMarks::Switch(const QString& text, const char* name, const char* key) {
  auto* action = new QAction(text, this);
  action->setObjectName(name);
  action->setCheckable(true);
  action->setChecked(StoredSwitch(settings_, key, false));
  connect(action, &QAction::toggled, this, [this, key](bool on) {
    settings_.setValue(key, on);
    drawing_.update();
  });
  return action;
}

void PictureMarks::AddActions(QMenu& menu) {
  menu.addSeparator();
  menu.addAction(grid_);
  menu.addAction(extentsBoxes_);
}

void PictureMarks::Paint(QPainter& painter) {
  const PictureUnits units(form_.machine(), drawing_.height());
  const PictureZoom& zoom = drawing_.Zoom();
  if (grid_->isChecked()) PaintGrid(painter, zoom, units, drawing_.size());
  if (extentsBoxes_->isChecked()) {
    PaintExtents(painter, zoom, form_.machine(), drawing_.size(), extents_);
  }
  ruler_.Paint(painter, zoom, units, drawing_.size());
}

QString PictureMarks::RulerText() const {
  return ruler_.Text(PictureUnits(form_.machine(), drawing_.height()));
}

QString PictureMarks::GridText() const {
  const PictureUnits units(form_.machine(), drawing_.height());
  const double spacing = GridSpacing(units.PixelsPerUnit() * drawing_.Zoom().scale);
  return grid_->isChecked() && spacing > 0 ? GridLabel(spacing, units.Unit()) : QString();
}

QString PictureMarks::ExtentsText() const {
  return extentsLabel_->text();
}

QString PictureMarks::ZoomText() const {
  return zoomLabel_->text();
}

void PictureMarks::Measured(QPointF from, QPointF to) {
  ruler_.Measure(from, to);
  drawing_.update();
}

void PictureMarks::RunStarted() {
  ruler_.Clear();
  extents_ = PathExtents();
  ShowExtents();
}

void PictureMarks::RunEnded() {
  extents_ = form_.Extents();
  unitFactor_ = form_.machine().UnitFactor;
  ShowExtents();
}

// A program loaded: the picture, still shown, is of the program before.
void PictureMarks::Forget() {
  ruler_.Clear();
  extents_ = PathExtents();
  ShowExtents();
}

void PictureMarks::ShowExtents() {
  const QString text = ExtentsStatusText(extents_, unitFactor_);
  extentsLabel_->setText(text);
  extentsLabel_->setToolTip(ExtentsToolTip(extents_, unitFactor_));
  drawing_.update();
}

}  // namespace rodida
