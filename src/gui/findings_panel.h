// The findings of the loaded program, one row each (severity, editor line, text), and the
// window's own messages (a file that could not be loaded, a run that ran out of memory). A
// long text wraps within its row, so that all of it is read. A click on a row with a line goes
// to that line.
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
  // Why the file last opened could not be loaded: it takes the place of the one before, so
  // that only the last file's is shown above the findings of the program still loaded.
  void ShowLoadError(const QString& text);
  // The window's messages and the load error go.
  void ClearMessages();

  std::vector<Finding> Shown() const;

 signals:
  void lineActivated(int editorLine);

 private:
  // "error", "warning" or "note" in the window's language.
  static QString SeverityText(Severity severity);
  enum class Source { Check, Message, LoadError };
  void AddRow(const Finding& finding, Source source, int at = -1);
  void RemoveRows(Source source);

 protected:
  // Wrapped rows take their height from the width of the text's column.
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace rodida
