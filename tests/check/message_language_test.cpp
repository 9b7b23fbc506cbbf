#include "check/message_language.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "check/program_check.h"
#include "reader/program_loader.h"

namespace rodida {
namespace {

std::multiset<std::string> Placeholders(const std::string& pattern) {
  std::multiset<std::string> found;
  const std::regex placeholder(R"(\{[0-9]+\})");
  for (std::sregex_iterator it(pattern.begin(), pattern.end(), placeholder), end; it != end; ++it) {
    found.insert(it->str());
  }
  return found;
}

// Every translation fills in what its English pattern fills in, each placeholder as often.
TEST(MessageLanguage, TranslationsKeepThePlaceholders) {
  for (const auto* table : {&GermanMessages(), &GermanImportMessages()}) {
    for (const MessagePattern& p : *table) {
      EXPECT_EQ(Placeholders(p.english), Placeholders(p.translated)) << p.english;
      EXPECT_NE(std::string(p.english), std::string(p.translated)) << p.english;
    }
  }
}

TEST(MessageLanguage, LanguageByName) {
  const std::pair<const char*, MessageLanguage> cases[] = {
      {"de", MessageLanguage::kGerman},
      {"de_DE.UTF-8", MessageLanguage::kGerman},
      {"de_AT", MessageLanguage::kGerman},
      {"de:en", MessageLanguage::kGerman},
      {"en_GB.UTF-8", MessageLanguage::kEnglish},
      {"C", MessageLanguage::kEnglish},
      {"", MessageLanguage::kEnglish},
      {"dexter", MessageLanguage::kEnglish}};
  for (const auto& [name, language] : cases) EXPECT_EQ(LanguageNamed(name), language) << name;
}

// Whole findings as the check words them: the parts a finding is made of are translated each,
// the program's words stay as written, and English stays byte for byte.
TEST(MessageLanguage, FindingsInGerman) {
  const std::pair<std::string, std::string> cases[] = {
      {"\"F100\" is not part of this dialect: it is ignored (and in 3 more lines)",
       "\"F100\" gehört nicht zu diesem Dialekt: es wird übergangen (und in 3 weiteren Zeilen)"},
      {"X, Z left out: in absolute coordinates an omitted axis is 0 (X was 10, Z was -1)",
       "X, Z ausgelassen: in absoluten Koordinaten ist eine ausgelassene Achse 0 (X war 10, Z war "
       "-1)"},
      // A quoted word is never translated, even where it reads like a text of the catalogue.
      {"parentheses are no comment here (only \";\" starts one): \"(X was 5)\" is read as "
       "program text",
       "Klammern sind hier kein Kommentar (nur \";\" beginnt einen): \"(X was 5)\" wird als "
       "Programmtext gelesen"},
      {"the line starts with a tab, not with G or E: it is not executed (only blanks are "
       "removed)",
       "die Zeile beginnt mit einem Tabulator, nicht mit G oder E: sie wird nicht ausgeführt "
       "(nur Leerzeichen werden entfernt)"},
      {"nothing is drawn: no line is a move (G1, G2 or G3)",
       "nichts wird gezeichnet: keine Zeile ist eine Bewegung (G1, G2 oder G3)"},
      {"G94, F300 dropped: the preview does not feed; lines 4, 12 and 2 more",
       "G94, F300 entfernt: die Vorschau hat keinen Vorschub; Zeilen 4, 12 und 2 weitere"},
      {"the program is in this dialect with LF and CR LF line ends and in lower case: the "
       "import only converts its line ends to CR LF and writes its letters in capitals",
       "das Programm ist in diesem Dialekt mit Zeilenenden LF und CR LF und in Kleinbuchstaben: "
       "der Import wandelt nur seine Zeilenenden in CR LF um und schreibt nur seine Buchstaben "
       "groß"},
      // The lines of a group are no part of the reason before them.
      {"M3, M5 dropped: spindle, coolant, tool changes and pauses have no meaning here; lines 1, "
       "2 and 3 more",
       "M3, M5 entfernt: Spindel, Kühlmittel, Werkzeugwechsel und Pausen haben hier keine "
       "Bedeutung; Zeilen 1, 2 und 3 weitere"},
      // The count of more lines is not taken for a part of the parenthesis before it.
      {"X left out: in absolute coordinates an omitted axis is 0 (X was 24) (and in 13 more "
       "lines)",
       "X ausgelassen: in absoluten Koordinaten ist eine ausgelassene Achse 0 (X war 24) (und in "
       "13 weiteren Zeilen)"},
      // A text the catalogue does not know stays English; a part alone is no text.
      {"a finding nobody wrote", "a finding nobody wrote"},
      {"X was 10", "X was 10"},
  };
  for (const auto& [english, german] : cases) {
    EXPECT_EQ(Translated(english, MessageLanguage::kGerman), german);
    EXPECT_EQ(Translated(english, MessageLanguage::kEnglish), english);
  }
}

// A finding that quotes a huge line is translated or left English, but soon: the patterns'
// texts repeated a hundred thousand times give the matching no endless choice.
TEST(MessageLanguage, AHugeTextEnds) {
  std::string huge = "the line starts with \"(";
  for (int i = 0; i < 100000; ++i) huge += "; line 1 (and in 2 more lines) was ";
  const std::string text = huge + "\", not with G or E: it is not executed; lines 3, 4";
  const std::string german = Translated(text, MessageLanguage::kGerman);
  EXPECT_TRUE(german == text || german.ends_with("; Zeilen 3, 4")) << german.substr(0, 80);
}

// Whether a German text still holds an English sentence (program words in quotes aside).
bool HoldsEnglish(std::string text) {
  text = std::regex_replace(text, std::regex("\"[^\"]*\""), "\"\"");
  return std::regex_search(text, std::regex(R"(\b(the|is|are|not|of|its|read|line)\b)"));
}

// The check's findings of programs that give many kinds come out whole in German.
TEST(MessageLanguage, TheChecksFindingsAreAllGerman) {
  const char* programs[] = {
      "G71\r\nG0 X5\r\nG1 X10 Y0 Z-1 F100\r\nG1 Y10 F100\r\ng1 x3\r\nG1 X5 y2 Z-1\r\n"
      "G1 X1 Y1 Z-1.5\r\nG2 X20 Y0 R2\r\nG3 X30 Y0\r\nG1 X0 X5 Y0 Z-1\r\nG20\r\n(cut)\r\n"
      "G1 X1e Y0 Z-1\r\nG4?\r\nG2 X40 Y0 I1 J0 Z-1\r\nG1 X0 Y0 Z-1 E\r\nM3\r\nE\r\nG1 X1\r\n",
      "G1 X1 Z-1\nG1 X2\nG1 X3\n",
      "G71\r\nG1 X1 Z-1\nG1 X2\r\nEND\r\n",
      "G71\r\nG0 X10 Y10 Z5\r\nG1 X20 Y10 Z5\r\nE\r\n",
      "G71\r\nG1 X10 Y10 Z-0.4\r\nE\r\n",
      "; only a comment\r\n",
      "G70\r\nG41\r\nG1 X0 Y0 Z-1\r\nG1 X1 Y0 Z-1\r\nG1 X1 Y1 Z-1\r\nG40\r\nE\r\n",
  };
  int findings = 0;
  for (const char* text : programs) {
    for (const std::string radius : {"50", "5x"}) {
      const LoadedProgram program = SplitProgram(text);
      for (const Finding& f : CheckProgram(program, radius, CompensationSide::kLeft)) {
        const std::string german = Translated(f.text, MessageLanguage::kGerman);
        EXPECT_FALSE(HoldsEnglish(german)) << f.text << "\n -> " << german;
        ++findings;
      }
    }
  }
  EXPECT_GT(findings, 30);
}

}  // namespace
}  // namespace rodida
