/*
 * Fills a three-column tree with rows of three sources: the check's findings, messages, and one
 * load error. Every row is made by AddRow, which stores its source, line and severity as item
 * data, and RemoveRows later picks rows by that source, so each kind is replaced without touching
 * the others. The order from the top is load error, messages, findings, and the insert positions
 * below keep it.
 */
#include "gui/findings_panel.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyledItemDelegate>

#include "check/finding_list.h"

namespace rodida {

namespace {

// All three are stored in column 0, whichever column is clicked or shown, so readers must ask
// column 0 for them.
constexpr int kLineRole = Qt::UserRole;
constexpr int kSourceRole = Qt::UserRole + 1;
constexpr int kSeverityRole = Qt::UserRole + 2;

QStyle::StandardPixmap SeverityIcon(Severity severity) {
  switch (severity) {
    case Severity::Error:
      return QStyle::SP_MessageBoxCritical;
    case Severity::Warning:
      return QStyle::SP_MessageBoxWarning;
    case Severity::Note:
      break;
  }
  return QStyle::SP_MessageBoxInformation;
}

// A row as high as its text wrapped to the width of its column: the view asks without saying
// the width, and the style then measures the text as one line.
class WrappingDelegate : public QStyledItemDelegate {
 public:
  explicit WrappingDelegate(QTreeView& view) : QStyledItemDelegate(&view), view_(view) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem column = option;
    // Only the width matters here: the base class wraps the text to it and works out the height.
    // The height of 1 is a placeholder. This relies on word wrap being switched on in the view.
    column.rect = QRect(0, 0, view_.header()->sectionSize(index.column()), 1);
    return QStyledItemDelegate::sizeHint(column, index);
  }

 private:
  QTreeView& view_;
};

}  // namespace

QString FindingsPanel::SeverityText(Severity severity) {
  switch (severity) {
    case Severity::Error:
      return tr("error");
    case Severity::Warning:
      return tr("warning");
    case Severity::Note:
      break;
  }
  return tr("note");
}

FindingsPanel::FindingsPanel(QWidget* parent) : QTreeWidget(parent) {
  setObjectName("FindingsPanel");
  setColumnCount(3);
  setHeaderLabels({"", tr("Line"), tr("Finding")});
  setRootIsDecorated(false);
  setWordWrap(true);
  setItemDelegate(new WrappingDelegate(*this));
  setTextElideMode(Qt::ElideNone);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  header()->setStretchLastSection(true);
  header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  // The view keeps the rows' heights for the width they were laid out at.
  connect(header(), &QHeaderView::sectionResized, this, [this] { scheduleDelayedItemsLayout(); });
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    const int line = item->data(0, kLineRole).toInt();
    if (line > 0) emit lineActivated(line);
  });
}

void FindingsPanel::AddRow(const Finding& finding, Source source, int at) {
  auto* item = new QTreeWidgetItem;
  item->setIcon(0, style()->standardIcon(SeverityIcon(finding.severity)));
  item->setText(0, SeverityText(finding.severity));
  item->setText(1, finding.line > 0 ? QString::number(finding.line) : QString());
  item->setText(2, QString::fromStdString(finding.text));
  item->setToolTip(2, item->text(2));
  item->setData(0, kLineRole, finding.line);
  item->setData(0, kSourceRole, static_cast<int>(source));
  item->setData(0, kSeverityRole, static_cast<int>(finding.severity));
  if (at < 0) {
    addTopLevelItem(item);
  } else {
    insertTopLevelItem(at, item);
  }
}

void FindingsPanel::RemoveRows(Source source) {
  // Goes from the end because taking a row moves the later ones up. Forwards, with rows 0 and 1
  // both matching, removing row 0 would put the other in its place and the loop would step past
  // it. A taken item no longer belongs to the tree, hence the delete.
  for (int i = topLevelItemCount() - 1; i >= 0; --i) {
    if (topLevelItem(i)->data(0, kSourceRole).toInt() == static_cast<int>(source)) {
      delete takeTopLevelItem(i);
    }
  }
}

void FindingsPanel::SetFindings(const std::vector<Finding>& findings) {
  RemoveRows(Source::Check);
  for (const Finding& finding : findings) AddRow(finding, Source::Check);
}

void FindingsPanel::AddMessage(Severity severity, const QString& text) {
  int at = 0;
  // Stops at the first finding of the check, so a new message comes after the load error and
  // earlier messages. With a load error, one message and three findings, it is inserted at 2.
  // Without findings it goes to the end.
  while (at < topLevelItemCount() &&
         topLevelItem(at)->data(0, kSourceRole).toInt() != static_cast<int>(Source::Check)) {
    ++at;
  }
  AddRow(Finding{severity, 0, text.toStdString()}, Source::Message, at);
  scrollToTop();
}

void FindingsPanel::ShowLoadError(const QString& text) {
  RemoveRows(Source::LoadError);
  AddRow(Finding{Severity::Error, 0, text.toStdString()}, Source::LoadError, 0);
  scrollToTop();
}

void FindingsPanel::ClearMessages() {
  RemoveRows(Source::Message);
  RemoveRows(Source::LoadError);
}

void FindingsPanel::resizeEvent(QResizeEvent* event) {
  QTreeWidget::resizeEvent(event);
  scheduleDelayedItemsLayout();
}

std::vector<Finding> FindingsPanel::Shown() const {
  std::vector<Finding> shown;
  for (int i = 0; i < topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = topLevelItem(i);
    // The severity is read from the item data, since the text in column 0 is translated. The list
    // holds messages and the load error too, in row order.
    shown.push_back(Finding{static_cast<Severity>(item->data(0, kSeverityRole).toInt()),
                            item->data(0, kLineRole).toInt(), item->text(2).toStdString()});
  }
  return shown;
}

}  // namespace rodida
