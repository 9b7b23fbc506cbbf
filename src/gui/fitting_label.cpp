/*
 * Keeps the whole text in full_ and gives QLabel only what fits, cut anew at every resize and
 * every new text.
 */
#include "gui/fitting_label.h"

#include <QFontMetrics>

namespace rodida {

FittingLabel::FittingLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
}

void FittingLabel::SetFullText(const QString& text) {
  full_ = text;
  Fit();
}

QSize FittingLabel::minimumSizeHint() const {
  const QSize hint = QLabel::minimumSizeHint();
  return QSize(fontMetrics().horizontalAdvance("Ready…"), hint.height());
}

QSize FittingLabel::sizeHint() const {
  // Measures the whole text, not the shown one: otherwise a shortened label would ask for its
  // shortened width and not grow back.
  return QSize(fontMetrics().horizontalAdvance(full_) + 2 * margin(), QLabel::sizeHint().height());
}

void FittingLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Fit();
}

void FittingLabel::Fit() {
  const QString shown =
      fontMetrics().elidedText(full_, Qt::ElideRight, contentsRect().width() - 2 * margin());
  setText(shown);
  setToolTip(shown == full_ ? QString() : full_);
}

}  // namespace rodida
