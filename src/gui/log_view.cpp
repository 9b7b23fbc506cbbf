#include "gui/log_view.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace rodida {

LogView::LogView(const QString& path, QWidget* parent, qint64 partBytes)
    : QDialog(parent), file_(path), partBytes_(std::max<qint64>(partBytes, 1)) {
  setObjectName("LogView");
  setWindowTitle(tr("Log: %1").arg(QFileInfo(path).fileName()));
  setAttribute(Qt::WA_DeleteOnClose);
  note_ = new QLabel(this);
  note_->setObjectName("LogNote");
  note_->setWordWrap(true);
  note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName("LogText");
  text_->setReadOnly(true);
  text_->setUndoRedoEnabled(false);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note_);
  layout->addWidget(text_);
  layout->addWidget(buttons);
  resize(900, 600);
  connect(text_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (value == text_->verticalScrollBar()->maximum()) ReadMore();
  });
  if (!file_.open(QIODevice::ReadOnly)) {
    note_->setText(tr("%1 could not be read: %2").arg(path, file_.errorString()));
    return;
  }
  ReadMore();
}

// A part ends at a line end, so that no line is split between two parts (nor a UTF-8 sequence);
// the log's CR LF line ends become the text view's paragraphs.
void LogView::ReadMore() {
  if (reading_ || !file_.isOpen() || Complete()) return;
  reading_ = true;
  QByteArray part = held_ + file_.read(partBytes_);
  held_.clear();
  const qsizetype end = part.lastIndexOf('\n');
  if (!file_.atEnd() && end >= 0) {
    held_ = part.mid(end + 1);
    part.truncate(end + 1);
  }
  shownBytes_ += part.size();
  QString text = utf8_(part);
  text.replace("\r\n", "\n").replace('\r', '\n');
  if (text.endsWith('\n')) text.chop(1);
  // Appending keeps the view at the end where it was there: the reader stays where they were.
  QScrollBar* bar = text_->verticalScrollBar();
  const int at = bar->value();
  const bool first = text_->document()->isEmpty();
  if (first) {
    text_->setPlainText(text);
  } else {
    text_->appendPlainText(text);
  }
  bar->setValue(first ? 0 : at);
  ShowNote();
  reading_ = false;
  // A part that fills less than the view leaves nothing to scroll to the end of.
  if (!Complete() && bar->maximum() == 0) QTimer::singleShot(0, this, &LogView::ReadMore);
}

void LogView::ShowNote() {
  const QLocale locale;
  const QString path = QFileInfo(file_).absoluteFilePath();
  if (Complete()) {
    note_->setText(tr("%1 (%2), read-only").arg(path, locale.formattedDataSize(shownBytes_)));
    return;
  }
  note_->setText(tr("%1: the first %2 of %3 are shown; scroll to the end to read on (read-only)")
                     .arg(path, locale.formattedDataSize(shownBytes_),
                          locale.formattedDataSize(file_.size())));
}

QString LogView::Text() const {
  return text_->toPlainText();
}

QString LogView::Note() const {
  return note_->text();
}

}  // namespace rodida
