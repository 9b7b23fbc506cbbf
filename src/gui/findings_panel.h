// The findings of the loaded program, one row each (severity, editor line, text), and the
// window's own messages (a file that could not be loaded, a run that ran out of memory). A
// click on a row with a line goes to that line.
#pragma once

#include <QTreeWidget>
#include <vector>

#include "check/finding.h"

namespace rodida {

class FindingsPanel : public QTreeWidget {
  Q_OBJECT

 public:
  explicit FindingsPanel(QWidget* parent = nullptr);
  // The program's findings (the check's and the last run's); the window's messages are kept.
  void SetFindings(const std::vector<Finding>& findings);
  // A message of the window about the whole file or the run, shown first.
  void AddMessage(Severity severity, const QString& text);
  void ClearMessages();

  std::vector<Finding> Shown() const;

 signals:
  void lineActivated(int editorLine);

 private:
  // "error", "warning" or "note" in the window's language.
  static QString SeverityText(Severity severity);
  enum class Source { Check, Message };
  void AddRow(const Finding& finding, Source source, int at = -1);
  void RemoveRows(Source source);
};

}  // namespace rodida
