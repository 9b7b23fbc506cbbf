// The two arrow buttons beside the cutter radius field that count its value from 1 to 99,
// without wrapping round.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace rodida {

class UpDown : public QWidget {
  Q_OBJECT

 public:
  UpDown(QLineEdit* buddy, QWidget* parent);
  void StepBy(int steps);

  static constexpr int kMin = 1;
  static constexpr int kMax = 99;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLineEdit* buddy_;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace rodida
