// The log read inside the program, where no viewer of the system opens it: a read-only view in
// a monospace font. A run's log can be tens of megabytes, more than a text view takes at once
// without holding up the window, so it is read a part at a time: the first part when the view
// opens, the next whenever the reader scrolls to the end of what is shown. A line above the text
// says how much of the file is shown.
#pragma once

#include <QDialog>
#include <QFile>
#include <QStringDecoder>

class QLabel;
class QPlainTextEdit;

namespace rodida {

class LogView : public QDialog {
  Q_OBJECT

 public:
  // About a second's reading for the text view, whatever the file's size.
  static constexpr qint64 kPartBytes = qint64{2} << 20;

  LogView(const QString& path, QWidget* parent, qint64 partBytes = kPartBytes);

  QString Text() const;
  QString Note() const;
  bool Complete() const { return file_.atEnd() && held_.isEmpty(); }
  // Reads the next part, as scrolling to the end does.
  void ReadMore();

 private:
  void ShowNote();

  QFile file_;
  qint64 partBytes_;
  QStringDecoder utf8_{QStringDecoder::Utf8};
  QByteArray held_;  // a line the last part cut short, held for the next
  qint64 shownBytes_ = 0;
  bool reading_ = false;
  QLabel* note_;
  QPlainTextEdit* text_;
};

}  // namespace rodida
