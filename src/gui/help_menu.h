// The Help menu of the main window: the dialect on one page, the keyboard shortcuts of the
// window's actions and buttons, and About (version, licence).
#pragma once

#include <QString>

class QMainWindow;
class QWidget;

namespace rodida {

// Adds "Help" to the window's menu bar.
void AddHelpMenu(QMainWindow& window);

// Every shortcut of the window, its actions and the form's buttons, with what it does, as a
// rich-text table.
QString ShortcutsPage(const QWidget& window);

// Opens a page of rich text beside the window (object name `name`), or raises it if open.
void ShowHelpPage(QWidget& window, const QString& name, const QString& title, const QString& html);

}  // namespace rodida
