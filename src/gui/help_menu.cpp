/*
 * Fills the Help menu and opens what its entries show. The dialect page and the shortcut list are
 * passed as rich text to a shared function that keeps one non-modal dialog per object name under
 * the window and refills it on each call, while About is a modal box made anew each time. The
 * shortcut list is gathered from the window's children when it is opened, so it follows the
 * actions present at that moment.
 */
#include "gui/help_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "gui/help_dialect.h"

namespace rodida {

namespace {

// Both cells are escaped, since a key's name can itself be "<" or "&".
QString Row(const QString& keys, const QString& what) {
  return "<tr><td><b>" + keys.toHtmlEscaped() + "</b></td><td>" + what.toHtmlEscaped() +
         "</td></tr>";
}

void ShowAbout(QWidget& window) {
  const QString text =
      "<h3>RUDO Rodida " + QString(RODIDA_VERSION) + "</h3><p>" +
      QCoreApplication::translate(
          "HelpMenu",
          "Shows what a three-axis milling machine would cut for a CNC part program, step by "
          "step, with the cutter radius compensation and a log of every move.") +
      "</p><p>" +
      QCoreApplication::translate(
          "HelpMenu",
          "Licence: none has been granted yet; all rights reserved. The import may call rs274, "
          "LinuxCNC's interpreter, which is not part of Rodida.") +
      "</p>";
  // The box can live on the stack because exec() returns only once it is closed.
  QMessageBox about(QMessageBox::NoIcon, QCoreApplication::translate("HelpMenu", "About Rodida"),
                    text, QMessageBox::Ok, &window);
  about.setObjectName("AboutBox");
  about.setTextFormat(Qt::RichText);
  about.exec();
}

}  // namespace

// Both searches go through all descendants of the window, so actions in menus and shortcuts on
// nested widgets are found too. What is neither an action nor a shortcut object is added by hand
// at the end.
QString ShortcutsPage(const QWidget& window) {
  QString rows;
  for (const QAction* action : window.findChildren<QAction*>()) {
    if (action->shortcuts().isEmpty()) continue;
    QStringList keys;
    for (const QKeySequence& key : action->shortcuts()) {
      keys << key.toString(QKeySequence::NativeText);
    }
    // text() returns a copy, so stripping the mnemonic mark and the dots leaves the menu itself
    // alone: "&Keyboard shortcuts" is listed as "Keyboard shortcuts".
    rows += Row(keys.join(", "), action->text().remove('&').remove("..."));
  }
  // The form's buttons: their shortcuts say in their tooltip what they do.
  for (const QShortcut* shortcut : window.findChildren<QShortcut*>()) {
    // The description is the shortcut's whatsThis text; one created without it gets a row with an
    // empty second cell.
    rows += Row(shortcut->key().toString(QKeySequence::NativeText), shortcut->whatsThis());
  }
  // Space is caught by the run host's event filter, so neither search above can find it.
  rows += Row(
      QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText),
      QCoreApplication::translate("HelpMenu", "NextPos: during a run in STEP mode, the next move"));
  rows += Row(QCoreApplication::translate("HelpMenu", "Mouse wheel"),
              QCoreApplication::translate("HelpMenu", "Zoom around the pointer"));
  rows += Row(QCoreApplication::translate("HelpMenu", "Drag"),
              QCoreApplication::translate("HelpMenu", "Move the picture"));
  return "<h2>" + QCoreApplication::translate("HelpMenu", "Keyboard shortcuts") +
         "</h2><table cellpadding=\"3\">" + rows + "</table>";
}

void ShowHelpPage(QWidget& window, const QString& name, const QString& title, const QString& html) {
  // Closing the dialog only hides it, so a page opened before is found here again with its size
  // and place. Two pages must not share a name, or one would replace the other's text.
  auto* page = window.findChild<QDialog*>(name);
  if (page == nullptr) {
    page = new QDialog(&window);
    page->setObjectName(name);
    page->resize(640, 560);
    auto* browser = new QTextBrowser(page);
    browser->setObjectName(name + "Text");
    browser->setOpenExternalLinks(true);
    auto* close = new QPushButton(QCoreApplication::translate("HelpMenu", "Close"), page);
    QObject::connect(close, &QPushButton::clicked, page, &QDialog::close);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(browser);
    layout->addWidget(close, 0, Qt::AlignRight);
  }
  // Title and text are set on a reused page too, which brings a shortcut list opened earlier up to
  // date.
  page->setWindowTitle(title);
  page->findChild<QTextBrowser*>()->setHtml(html);
  page->show();
  page->raise();
}

void AddHelpMenu(QMainWindow& window) {
  QMenu* help = window.menuBar()->addMenu(QCoreApplication::translate("HelpMenu", "&Help"));
  help->setObjectName("HelpMenu");
  // With the window as context object the connection ends when the window goes, so the captured
  // reference is not used after that.
  QAction* dialect =
      help->addAction(QCoreApplication::translate("HelpMenu", "The &dialect"), &window, [&window] {
        ShowHelpPage(window, "DialectPage", QCoreApplication::translate("HelpMenu", "The dialect"),
                     DialectPage());
      });
  dialect->setObjectName("DialectAction");
  dialect->setShortcut(QKeySequence::HelpContents);
  QAction* keys = help->addAction(
      QCoreApplication::translate("HelpMenu", "&Keyboard shortcuts"), &window, [&window] {
        ShowHelpPage(window, "ShortcutsPage",
                     QCoreApplication::translate("HelpMenu", "Keyboard shortcuts"),
                     ShortcutsPage(window));
      });
  keys->setObjectName("ShortcutsAction");
  help->addSeparator();
  QAction* about = help->addAction(QCoreApplication::translate("HelpMenu", "&About Rodida"),
                                   &window, [&window] { ShowAbout(window); });
  about->setObjectName("AboutAction");
}

}  // namespace rodida
