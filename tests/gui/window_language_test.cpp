// The window in one language at a time: English or German around the form, the form's own
// texts the same in both, the findings in the window's language, the choice of language by
// the settings and the environment, and the Help menu's pages.
#include "gui/window_language.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <cstdlib>

#include "gui/findings_panel.h"
#include "gui/main_window.h"
#include "gui/run_status.h"
#include "gui/view_main.h"
#include "window_fixture.h"

namespace rodida {

// Runs the window in English and German and compares the texts it shows with expected strings. The
// language belongs to the application and the window is built after it is set, so the tests that
// look at a window make their own through MakeWindowIn() and then reach its controls by object
// name. The slots ending in _data feed their rows to the test of the same name, one run per row.
// init() and cleanup() surround every run, so neither a stored choice nor an installed translation
// reaches the next one.
class WindowLanguageTest : public WindowFixture {
  Q_OBJECT

 private:
  // A window in `language`, in place of the one before.
  void MakeWindowIn(MessageLanguage language) {
    // Assigning the new window alone would build it while the old one still lives; the reset keeps
    // two windows from sharing the settings.
    window_.reset();
    // Comes before the window is made, so that texts looked up during its construction are already
    // in this language.
    InstallTranslations(*QCoreApplication::instance(), language);
    MakeWindow();
  }
  // The titles in menu bar order with their & marks, joined by spaces, so a missing, extra or
  // moved menu changes the result too.
  QString MenuTitles() const {
    QStringList titles;
    for (const QAction* menu : window_->menuBar()->actions()) titles << menu->text();
    return titles.join(" ");
  }

 private slots:
  // Makes no window, unlike SetUpWindow(), because the language has to be set first. The settings
  // file lies in a folder that lasts for the whole test object, hence the clearing.
  void init() {
    OpenSettings();
    settings_->clear();
  }
  // The window goes before its translations change. The application outlives each test, so German
  // left installed would carry over into the next one. A test that made no window passes through
  // here as well.
  void cleanup() {
    TearDownWindow();
    InstallTranslations(*QCoreApplication::instance(), MessageLanguage::kEnglish);
  }

  // The values of a row are streamed in the order of the columns and must match their types. The
  // finding column holds only the start of the expected text.
  void textsAroundTheFormFollowTheLanguage_data() {
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("menus");
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("ready");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("finding");
    QTest::newRow("English") << false << "&File &View &Help"
                             << "Program"
                             << "Ready: open a part program"
                             << "Finding"
                             << "\"G0\" is not a move here (only G1, G2 and G3 move the tool)";
    QTest::newRow("German") << true << "&Datei &Ansicht &Hilfe"
                            << "Programm"
                            << "Bereit: ein Teileprogramm öffnen"
                            << "Befund"
                            << "\"G0\" ist hier keine Bewegung (nur G1, G2 und G3 bewegen das "
                               "Werkzeug)";
  }
  void textsAroundTheFormFollowTheLanguage() {
    QFETCH(bool, german);
    MakeWindowIn(german ? MessageLanguage::kGerman : MessageLanguage::kEnglish);
    // QTEST compares with the named column of the current row, so these columns need no QFETCH.
    QTEST(MenuTitles(), "menus");
    QTEST(window_->ListingDock().windowTitle(), "listing");
    QTEST(window_->Status().State(), "ready");
    // Columns count from 0: this is the third header.
    QTEST(window_->Findings().headerItem()->text(2), "column");
    Open(WriteProgram("rapid.cnc", "G71\r\nG0 X10 Y0 Z5\r\nG1 X10 Y0 Z-1\r\nE\r\n"));
    QFETCH(QString, finding);
    bool found = false;
    // One match is enough; the program may bring other findings, in any order.
    for (const Finding& f : window_->Findings().Shown()) {
      found = found || QString::fromStdString(f.text).startsWith(finding);
    }
    QVERIFY2(found, qPrintable(QString::fromStdString(window_->Findings().Shown().at(0).text)));
  }

  // The import's offer speaks the window's language, the import's own parts of it too.
  void theImportOfferIsGerman() {
    MakeWindowIn(MessageLanguage::kGerman);
    // The lines end in LF alone, where the other programs here have CR LF; that difference is what
    // the offer's text is about.
    Open(WriteProgram("lf.cnc", "G71\nG1 X10 Y0 Z-1\nE\n"));
    const QString offer = Find<QFrame>("ImportOffer")->findChild<QLabel*>()->text();
    QCOMPARE(offer, QString::fromUtf8("Diese Datei ist in Rodidas Dialekt mit Zeilenenden LF, was "
                                      "Rodida so nicht liest: der Import wandelt nur seine "
                                      "Zeilenenden in CR LF um."));
    QCOMPARE(Find<QPushButton>("ImportButton")->text(), QString("Importieren"));
  }

  // The form is the form in every language: its captions, items and dialog filters.
  void theFormsOwnTextsStayAsTheyAre_data() {
    QTest::addColumn<bool>("german");
    QTest::newRow("English") << false;
    QTest::newRow("German") << true;
  }
  void theFormsOwnTextsStayAsTheyAre() {
    QFETCH(bool, german);
    MakeWindowIn(german ? MessageLanguage::kGerman : MessageLanguage::kEnglish);
    const std::pair<const char*, QString> captions[] = {
        {"Button2", "STEP"}, {"Button1", "STOP"}, {"LineButton", "DRAW"}, {"FileButton", "File"}};
    // The caption STEP matters beyond this test: DrawInRunMode() in the fixture reads it to decide
    // whether to click Button2.
    for (const auto& [name, text] : captions) QCOMPARE(Find<QPushButton>(name)->text(), text);
    const std::pair<const char*, QString> labels[] = {{"Label1", "LaufModus"},
                                                      {"Label2", "RadiusKorrektur"},
                                                      {"Label4", QString::fromUtf8("FräserRadius")},
                                                      {"Label8", "   0:0"}};
    for (const auto& [name, text] : labels) QCOMPARE(Find<QLabel>(name)->text(), text);
    auto* side = Find<QComboBox>("ComboBox1");
    QCOMPARE(side->count(), 3);
    QCOMPARE(side->itemText(0), QString("Links"));
    QCOMPARE(side->itemText(1), QString("keine"));
    QCOMPARE(side->itemText(2), QString("Rechts"));
    QCOMPARE(Find<QFileDialog>("OpenDialog1")->nameFilters(),
             QStringList({"CNC Daten (*.CNC *.cnc)", "alle Dateien (*)"}));
    // QString compares a null string equal to an empty one, so this asks for a form without a
    // title.
    QCOMPARE(Form().windowTitle(), QString());
  }

  // Qt's own dialog texts come in the same language, where the system has Qt's German.
  void qtsOwnTextsFollowTheLanguage() {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(folder + "/qtbase_de.qm"))
      QSKIP("Qt's German (qt6-translations-l10n) absent");
    MakeWindowIn(MessageLanguage::kGerman);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Abbrechen"));
    MakeWindowIn(MessageLanguage::kEnglish);
    // With no translator that knows the text, translate() gives back the source text, so this
    // holds only once the German installed above is gone.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
  }

  // The setting chooses; "system" (and anything unreadable) leaves it to the environment.
  void theSettingOrTheEnvironmentChoosesTheLanguage() {
    // The pointer leads into the environment itself, which qputenv() below may change, so the
    // value is copied first. Afterwards the pointer only tells whether the variable was set.
    const char* before = std::getenv("LANGUAGE");
    const QByteArray kept = before != nullptr ? QByteArray(before) : QByteArray();
    // The first two rows set the stored choice against the environment, and the stored one wins.
    // With "system", de_DE.UTF-8 gives German and fr_FR falls back to English; "klingon" is
    // treated like "system", so the environment's de decides.
    const struct {
      const char* stored;
      const char* environment;
      MessageLanguage expected;
    } cases[] = {{"de", "en_GB", MessageLanguage::kGerman},
                 {"en", "de_DE.UTF-8", MessageLanguage::kEnglish},
                 {"system", "de_DE.UTF-8", MessageLanguage::kGerman},
                 {"system", "fr_FR", MessageLanguage::kEnglish},
                 {"klingon", "de", MessageLanguage::kGerman}};
    for (const auto& c : cases) {
      settings_->setValue(kLanguageKey, c.stored);
      qputenv("LANGUAGE", c.environment);
      QVERIFY2(ChosenLanguage(*settings_) == c.expected, c.stored);
    }
    if (before != nullptr) {
      qputenv("LANGUAGE", kept);
    } else {
      // A variable that was not set is removed again, as an empty one would not be the same state.
      qunsetenv("LANGUAGE");
    }
  }

  // View > Language stores the choice and says when it applies.
  void theLanguageMenuStoresTheChoice() {
    MakeWindowIn(MessageLanguage::kEnglish);
    // init() cleared the settings, so the menu starts on the system's choice.
    QVERIFY(Find<QAction>("Language_system")->isChecked());
    Find<QAction>("Language_de")->trigger();
    QCOMPARE(settings_->value(kLanguageKey).toString(), QString("de"));
    // The words are English although German was just stored: the running window keeps its
    // language.
    QVERIFY2(window_->Status().State().contains("started again"),
             qPrintable(window_->Status().State()));
    QVERIFY(Find<QAction>("Language_de")->isChecked());
    QVERIFY(!Find<QAction>("Language_system")->isChecked());
  }

  // Help > The dialect opens its page: the traps with their examples, in the window's language.
  void theHelpMenuOpensTheDialectPage_data() {
    QTest::addColumn<bool>("german");
    QTest::addColumn<QStringList>("words");
    // Program text such as g1 x10 and Z-1.6 stands in both rows, since only the prose around it is
    // translated.
    QTest::newRow("English") << false
                             << QStringList{"carriage return",  "g1 x10", "tenths",
                                            "G0 is not a move", "Z-1.6",  "What the import does"};
    QTest::newRow("German") << true
                            << QStringList{"Wagenrücklauf",         "g1 x10", "Zehnteln",
                                           "G0 ist keine Bewegung", "Z-1.6",  "Was der Import tut"};
  }
  void theHelpMenuOpensTheDialectPage() {
    QFETCH(bool, german);
    QFETCH(QStringList, words);
    MakeWindowIn(german ? MessageLanguage::kGerman : MessageLanguage::kEnglish);
    Find<QAction>("DialectAction")->trigger();
    auto* page = Find<QDialog>("DialectPage");
    QVERIFY(page->isVisible());
    // Plain text drops the page's markup, which could otherwise split the words looked for.
    const QString text = page->findChild<QTextBrowser*>()->toPlainText();
    for (const QString& word : words) QVERIFY2(text.contains(word), qPrintable(word));
    // Expected on the English page too, because the form's label keeps this name in every
    // language.
    QVERIFY(text.contains(QString::fromUtf8("FräserRadius")));
  }

  // Help > Keyboard shortcuts lists the actions' and the buttons' keys with what they do.
  void theShortcutsPageListsTheKeys() {
    MakeWindowIn(MessageLanguage::kEnglish);
    Find<QAction>("ShortcutsAction")->trigger();
    const QString text = Find<QDialog>("ShortcutsPage")->findChild<QTextBrowser*>()->toPlainText();
    for (const char* row : {"Ctrl+O", "Open", "Ctrl+L", "F5", "Draw the loaded program", "Esc",
                            "Stop the run", "Home", "Space", "NextPos"}) {
      QVERIFY2(text.contains(row), row);
    }
  }

  // Help > About names the version and the licence.
  void aboutNamesTheVersionAndTheLicence() {
    MakeWindowIn(MessageLanguage::kGerman);
    QString text;
    // The timer is set before the action is triggered, since the message box may hold trigger() in
    // its own event loop until it is closed. The lambda then runs inside that loop, takes the text
    // and accepts the box, which lets trigger() return. If it finds no visible box, the text stays
    // empty and the checks below fail.
    QTimer::singleShot(0, this, [&text] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) {
          text = box->text();
          box->accept();
        }
      }
    });
    Find<QAction>("AboutAction")->trigger();
    QVERIFY2(text.contains(RODIDA_VERSION), qPrintable(text));
    QVERIFY2(text.contains("Lizenz"), qPrintable(text));
  }
};

}  // namespace rodida

// Makes the application object that MakeWindowIn() and cleanup() fetch through instance(). The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(rodida::WindowLanguageTest)
#include "window_language_test.moc"
