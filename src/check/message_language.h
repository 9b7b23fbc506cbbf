// The language of the findings and of rodida-sim's messages, without Qt.
//
// Findings are made in English, and the English text is what the tests, the scripts and the
// log's readers compare. A finding is put into another language only where it is shown: its
// English text is matched against a catalogue of English patterns, each with the same
// placeholders ({1}, {2}, ...) as its translation. A placeholder stands for what the finding
// fills in (a quoted word, a number, a line); what it stands for is translated in turn where it
// is itself a text of the catalogue (the reason a finding gives after "because"), else kept as
// it is, so quoted program words stay as written. A text the catalogue does not know stays
// English.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/finding.h"

namespace rodida {

enum class MessageLanguage { kEnglish, kGerman };

// "de", "de_DE.UTF-8", "de-AT" are German; anything else (empty, "C", "en_GB") is English.
MessageLanguage LanguageNamed(std::string_view name);

// The language a user's environment asks for: the first of LANGUAGE (its first entry),
// LC_ALL, LC_MESSAGES and LANG that is set and not empty.
MessageLanguage LanguageOfEnvironment();

// `english` in `language`: unchanged in English, or where the catalogue has no pattern for it.
std::string Translated(std::string_view english, MessageLanguage language);

// The findings with their texts in `language`.
std::vector<Finding> Translated(std::vector<Finding> findings, MessageLanguage language);

// One entry of a catalogue: an English pattern and its translation, with the same placeholders.
struct MessagePattern {
  const char* english;
  const char* translated;
  // Only for what another text fills in, never a whole text ("X was 10" inside a finding).
  bool partOnly = false;
};

// The German catalogue: the check's, the loader's and rodida-sim's texts (messages_de.cpp), and
// the import's (import_messages_de.cpp). Where several patterns match, a whole text's wins
// over a part's, and then the one with the most literal text.
const std::vector<MessagePattern>& GermanMessages();
const std::vector<MessagePattern>& GermanImportMessages();

}  // namespace rodida
