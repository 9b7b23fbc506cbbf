// The program listing: the file's lines with their editor line numbers (listed_text.h),
// read-only, in a monospace font, scrolled sideways to the end of a long line. Lines with
// findings are marked by colour and carry the findings as tooltip; the line being executed is
// highlighted and kept in view; a click on a line reports it.
#pragma once

#include <QAbstractListModel>
#include <QWidget>
#include <map>
#include <vector>

#include "check/finding.h"
#include "gui/listed_text.h"

class QLabel;
class QListView;

namespace rodida {

class ListingModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;
  void SetText(ListedText text);
  void SetFindings(const std::vector<Finding>& findings);
  // Editor line from 1; 0 for none.
  void SetCurrent(int editorLine);
  int Current() const { return current_; }
  // Characters of the widest line number, and of the longest line (listed_text.h).
  int NumberWidth() const { return numberWidth_; }
  int LongestLine() const { return text_.LongestLine(); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  struct Mark {
    Severity severity;
    QString text;
  };
  ListedText text_;
  std::map<int, Mark> marks_;  // by editor line
  int current_ = 0;
  int numberWidth_ = 1;
};

class ProgramListing : public QWidget {
  Q_OBJECT

 public:
  explicit ProgramListing(QWidget* parent = nullptr);
  // Lists the text of a program's file; `heading` says what is listed (the file, or that it is
  // an import of it).
  void SetProgram(std::shared_ptr<const std::string> fileText, const QString& heading);
  int LineCount() const { return model_->rowCount(); }
  void SetFindings(const std::vector<Finding>& findings) { model_->SetFindings(findings); }
  // Highlights the line being executed and scrolls it into view; 0 takes the highlight away.
  void SetCurrent(int editorLine);
  // Selects a line (as a click does, without reporting it) and scrolls it into view.
  void Select(int editorLine);
  int Selected() const;
  int Current() const { return model_->Current(); }
  QString Heading() const;
  // A bar shown above the lines (the import offer).
  void SetBar(QWidget* bar);

 signals:
  void lineClicked(int editorLine);

 private:
  void KeepInView(int row);

  QLabel* heading_;
  QListView* view_;
  ListingModel* model_;
};

}  // namespace rodida
