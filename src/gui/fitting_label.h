// A one-line label that fits the room its layout gives it: a text too long for it is cut at its
// end with "…", and the whole text is its tooltip. It asks for no more room than a few
// characters, so that it never pushes the widgets beside it aside or runs under them.
#pragma once

#include <QLabel>

namespace rodida {

class FittingLabel : public QLabel {
  Q_OBJECT

 public:
  explicit FittingLabel(QWidget* parent = nullptr);

  void SetFullText(const QString& text);
  QString FullText() const { return full_; }
  // Whether the label shows less than the whole text.
  bool Shortened() const { return text() != full_; }

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Fit();

  QString full_;
};

}  // namespace rodida
