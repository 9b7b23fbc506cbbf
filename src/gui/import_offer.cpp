/*
 * A strip above the program with a text and three buttons, in one of three states: hidden,
 * proposing an import, or reporting one that was done. Each change of state sets the path and the
 * radius together with the text and buttons, so a click acts on what the strip shows. The strip
 * does no importing itself: it stores the user's choice for the path in the settings and leaves
 * the rest to the receivers of its signals.
 */
#include "gui/import_offer.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

#include "gui/window_language.h"
#include "import/own_dialect_import.h"

namespace rodida {

namespace {

constexpr const char* kImportedFilesKey = "import/files";

// A part of a text the import layer makes, in the window's language.
QString Shown(const std::string& english) {
  return QString::fromStdString(Translated(english, WindowLanguage()));
}

// The flattened route leaves the switch for the return below, so a string comes back whatever the
// value. With no default case, a compiler can point out a route added later.
QString ImportedHow(const ImportedProgram& program) {
  switch (program.route) {
    case ImportRoute::Normalised:
      return QCoreApplication::translate("rodida::ImportOffer",
                                         "as Rodida's own dialect: the import only %1")
          .arg(Shown(WhatTheImportChanges(program.dialect)));
    case ImportRoute::Direct:
      return QCoreApplication::translate("rodida::ImportOffer",
                                         "from common G-code, translated line by line");
    case ImportRoute::Flattened:
      break;
  }
  return QCoreApplication::translate(
      "rodida::ImportOffer",
      "from common G-code, flattened through rs274 (its moves carry no line of the original)");
}

}  // namespace

ImportOffer::ImportOffer(QSettings& settings, QWidget* parent)
    : QFrame(parent), settings_(settings) {
  setObjectName("ImportOffer");
  setFrameShape(QFrame::StyledPanel);
  text_ = new QLabel(this);
  text_->setWordWrap(true);
  import_ = new QPushButton(tr("Import"), this);
  import_->setObjectName("ImportButton");
  import_->setToolTip(tr("Translate the program into this program's dialect and preview that"));
  asWritten_ = new QPushButton(tr("Load as written"), this);
  asWritten_->setObjectName("AsWrittenButton");
  // This button has no caption yet; it gets one when an import brings a cutter radius, and stays
  // hidden until then.
  useRadius_ = new QPushButton(this);
  useRadius_->setObjectName("UseRadiusButton");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(import_);
  buttons->addWidget(asWritten_);
  buttons->addWidget(useRadius_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(text_);
  layout->addLayout(buttons);
  // The path goes out as a copy: a receiver that clears the offer would otherwise see the
  // text it was given emptied under it.
  connect(import_, &QPushButton::clicked, this, [this] {
    const QString path = path_;
    // The choice is stored before the signal, so a receiver that asks Remembered() already gets
    // the new answer.
    Remember(path, true);
    emit importRequested(path);
  });
  connect(asWritten_, &QPushButton::clicked, this, [this] {
    const QString path = path_;
    Remember(path, false);
    emit asWrittenRequested(path);
  });
  connect(useRadius_, &QPushButton::clicked, this, [this] {
    // The radius is optional and is read only when present, even though the button is shown only
    // with one.
    if (radius_) emit radiusOffered(radius_->fieldValue);
  });
  Clear();
}

// Paths are compared as exact strings: the same file reached by another spelling of its path
// counts as not remembered.
bool ImportOffer::Remembered(const QString& path) const {
  return settings_.value(kImportedFilesKey).toStringList().contains(path);
}

// Removing first keeps each path in the list once, with the latest import in front. From [a, b],
// importing b gives [b, a]; loading b as written then leaves [a].
void ImportOffer::Remember(const QString& path, bool import) {
  QStringList files = settings_.value(kImportedFilesKey).toStringList();
  files.removeAll(path);
  if (import) files.prepend(path);
  settings_.setValue(kImportedFilesKey, files);
}

void ImportOffer::Offer(const QString& path, const DialectGuess& dialect) {
  path_ = path;
  // A radius from an earlier import must not outlive it, as it belongs to another program text.
  radius_.reset();
  // Both parts go into one arg() call, which fills the places in a single pass: a percent sign and
  // digit inside the first part cannot be taken for the place of the second.
  text_->setText(
      dialect.thisDialect
          ? tr("This file is in Rodida's dialect %1, which Rodida does not read as it is: the "
               "import only %2.")
                .arg(Shown(HowItIsWritten(dialect)), Shown(WhatTheImportChanges(dialect)))
          : tr("This file is not in Rodida's dialect: it looks like common G-code (LinuxCNC, "
               "grbl, CAM output), which draws little or nothing as it is. Import it to preview "
               "it."));
  import_->show();
  asWritten_->hide();
  useRadius_->hide();
  show();
}

void ImportOffer::Imported(const QString& path, const ImportedProgram& program) {
  path_ = path;
  radius_ = program.cutterRadius;
  text_->setText(tr("Imported %1. Line numbers are the original's.").arg(ImportedHow(program)));
  import_->hide();
  asWritten_->show();
  if (radius_) {
    // The caption gives the value as it goes into the field, the tooltip the same radius in
    // millimetres.
    useRadius_->setText(
        tr("Cutter radius %1 (line %2)").arg(radius_->fieldValue).arg(radius_->line));
    useRadius_->setToolTip(tr("The program's own cutter radius, %1 mm, for the radius field")
                               .arg(radius_->millimetres));
    useRadius_->show();
  } else {
    useRadius_->hide();
  }
  show();
}

// The buttons keep their last visibility here, which does no harm: both other states set all three
// before showing the strip.
void ImportOffer::Clear() {
  path_.clear();
  radius_.reset();
  hide();
}

}  // namespace rodida
