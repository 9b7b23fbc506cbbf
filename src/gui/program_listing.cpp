#include "gui/program_listing.h"

#include <QFontDatabase>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

namespace rodida {

namespace {

QColor MarkColor(Severity severity) {
  switch (severity) {
    case Severity::Error:
      return QColor(255, 205, 205);
    case Severity::Warning:
      return QColor(255, 236, 179);
    case Severity::Note:
      break;
  }
  return QColor(220, 234, 255);
}

const QColor kCurrentColor(120, 200, 120);

// Paints a row as one line of plain text on its colour: the line being executed, a selected
// line, a line with a finding. Plain text without the style's layout of each item keeps the
// listing cheap to repaint at every refresh of a run, when it scrolls to the current line.
class ListingDelegate : public QStyledItemDelegate {
 public:
  ListingDelegate(const ListingModel& model, QObject* parent)
      : QStyledItemDelegate(parent), model_(model) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QPalette& palette = option.palette;
    QColor text = palette.color(QPalette::Text);
    if (option.state & QStyle::State_Selected) {
      painter->fillRect(option.rect, palette.brush(QPalette::Highlight));
      text = palette.color(QPalette::HighlightedText);
    } else if (index.row() + 1 == model_.Current()) {
      painter->fillRect(option.rect, kCurrentColor);
    } else if (const QVariant mark = index.data(Qt::BackgroundRole); mark.isValid()) {
      painter->fillRect(option.rect, mark.value<QColor>());
    }
    painter->setPen(text);
    painter->drawText(option.rect.adjusted(kTextMargin, 0, 0, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
  }

  // Every row as wide as the longest line in the listing's monospace font, so that the view
  // scrolls sideways to the end of any line; the view asks one row, as all rows are alike.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QSize row = QStyledItemDelegate::sizeHint(option, index);
    const int characters = model_.NumberWidth() + 2 + model_.LongestLine();
    return QSize(2 * kTextMargin + characters * option.fontMetrics.horizontalAdvance('0'),
                 row.height());
  }

 private:
  static constexpr int kTextMargin = 3;
  const ListingModel& model_;
};

}  // namespace

void ListingModel::SetText(ListedText text) {
  beginResetModel();
  text_ = std::move(text);
  marks_.clear();
  current_ = 0;
  numberWidth_ = static_cast<int>(QString::number(text_.LineCount()).size());
  endResetModel();
}

void ListingModel::SetFindings(const std::vector<Finding>& findings) {
  marks_.clear();
  for (const Finding& finding : findings) {
    if (finding.line <= 0) continue;
    const QString text = QString::fromStdString(finding.text);
    auto [at, fresh] = marks_.try_emplace(finding.line, Mark{finding.severity, text});
    if (fresh) continue;
    at->second.text += "\n" + text;
    // The strongest severity colours the line (Error < Warning < Note).
    if (finding.severity < at->second.severity) at->second.severity = finding.severity;
  }
  if (text_.LineCount() > 0) emit dataChanged(index(0), index(text_.LineCount() - 1));
}

// The current line is painted by the view's delegate from this value: telling the view of a
// data change would make it lay out all its rows again, at every refresh of a run.
void ListingModel::SetCurrent(int editorLine) {
  current_ = editorLine;
}

int ListingModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : text_.LineCount();
}

QVariant ListingModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= text_.LineCount()) return {};
  const int line = index.row() + 1;
  switch (role) {
    case Qt::DisplayRole:
      return QString("%1  %2").arg(line, numberWidth_).arg(text_.Line(index.row()));
    case Qt::BackgroundRole: {
      const auto mark = marks_.find(line);
      return mark == marks_.end() ? QVariant() : QVariant(MarkColor(mark->second.severity));
    }
    case Qt::ToolTipRole: {
      const auto mark = marks_.find(line);
      return mark == marks_.end() ? QVariant() : QVariant(mark->second.text);
    }
    default:
      return {};
  }
}

ProgramListing::ProgramListing(QWidget* parent) : QWidget(parent) {
  setObjectName("ProgramListing");
  heading_ = new QLabel(this);
  heading_->setObjectName("ListingHeading");
  heading_->setWordWrap(true);
  view_ = new QListView(this);
  view_->setObjectName("ListingLines");
  model_ = new ListingModel(this);
  view_->setModel(model_);
  view_->setItemDelegate(new ListingDelegate(*model_, view_));
  view_->setUniformItemSizes(true);  // 200,000 lines lay out at once
  view_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(heading_);
  layout->addWidget(view_);
  connect(view_, &QListView::clicked, this,
          [this](const QModelIndex& index) { emit lineClicked(index.row() + 1); });
}

void ProgramListing::SetProgram(std::shared_ptr<const std::string> fileText,
                                const QString& heading) {
  model_->SetText(ListedText(std::move(fileText)));
  heading_->setText(heading);
}

void ProgramListing::SetCurrent(int editorLine) {
  const int before = model_->Current();
  if (editorLine == before) return;
  model_->SetCurrent(editorLine);
  for (int line : {before, editorLine}) {
    if (line >= 1 && line <= model_->rowCount()) {
      view_->viewport()->update(view_->visualRect(model_->index(line - 1)));
    }
  }
  if (editorLine >= 1 && editorLine <= model_->rowCount()) KeepInView(editorLine - 1);
}

// The view scrolls by whole rows: the row's number is the scroll bar's value, so a row that
// has left the view is brought to its top third without asking the view to measure rows.
void ProgramListing::KeepInView(int row) {
  QScrollBar* bar = view_->verticalScrollBar();
  const int shown = std::max(1, bar->pageStep());
  if (row >= bar->value() && row < bar->value() + shown) return;
  bar->setValue(row - shown / 3);
}

void ProgramListing::Select(int editorLine) {
  if (editorLine < 1 || editorLine > model_->rowCount()) {
    view_->clearSelection();
    return;
  }
  const QModelIndex index = model_->index(editorLine - 1);
  view_->setCurrentIndex(index);
  view_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

int ProgramListing::Selected() const {
  const QModelIndex index = view_->currentIndex();
  return index.isValid() && view_->selectionModel()->isSelected(index) ? index.row() + 1 : 0;
}

void ProgramListing::SetBar(QWidget* bar) {
  static_cast<QVBoxLayout*>(layout())->insertWidget(1, bar);
}

QString ProgramListing::Heading() const {
  return heading_->text();
}

}  // namespace rodida
