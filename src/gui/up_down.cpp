/*
 * Steps the number in a neighbouring text field by one, from two arrow buttons or the Up and Down
 * keys. The field's text is the only store of the value, read afresh at each step.
 */
#include "gui/up_down.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "core/number_text.h"

namespace rodida {

UpDown::UpDown(QLineEdit* buddy, QWidget* parent)
    : QWidget(parent), buddy_(buddy), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  up_->setAutoRepeat(true);
  down_->setAutoRepeat(true);
  up_->setFocusPolicy(Qt::NoFocus);
  down_->setFocusPolicy(Qt::NoFocus);
  setFocusPolicy(Qt::TabFocus);
  connect(up_, &QToolButton::clicked, this, [this] { StepBy(1); });
  connect(down_, &QToolButton::clicked, this, [this] { StepBy(-1); });
}

// Clamped before and after the step: a typed 500 counts as 99, so down gives 98 and up stays at
// 99.
void UpDown::StepBy(int steps) {
  // The position follows what is typed; text that is no number counts from the bottom.
  const int position =
      std::clamp(ParseWholeNumber(buddy_->text().toStdString()), kMin, kMax) + steps;
  buddy_->setText(QString::number(std::clamp(position, kMin, kMax)));
}

void UpDown::resizeEvent(QResizeEvent*) {
  up_->setGeometry(0, 0, width(), height() / 2);
  // The lower button takes the odd pixel: a height of 21 splits into 10 and 11.
  down_->setGeometry(0, height() / 2, width(), height() - height() / 2);
}

void UpDown::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up) {
    StepBy(1);
  } else if (event->key() == Qt::Key_Down) {
    StepBy(-1);
  } else {
    QWidget::keyPressEvent(event);
  }
}

}  // namespace rodida
