#include "check/message_language.h"

#include <cstdlib>
#include <optional>
#include <utility>

namespace rodida {

namespace {

// A pattern cut into literal texts and placeholders; no two placeholders are adjacent.
struct Piece {
  std::string literal;
  int slot = -1;          // placeholder number, or -1 for a literal
  bool verbatim = false;  // a placeholder in quotes: a program word, never translated
};

struct Compiled {
  std::vector<Piece> pieces;
  std::string translated;
  std::string head;  // the literal the text must start with
  std::string tail;  // and end with
  bool partOnly;
  size_t literalSize = 0;  // all its literal texts together
};

std::vector<Piece> Cut(std::string_view pattern) {
  std::vector<Piece> pieces;
  std::string literal;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const size_t close = pattern.find('}', i);
    if (pattern[i] == '{' && close != std::string_view::npos && close > i + 1 && close - i <= 3) {
      const bool quoted = !literal.empty() && literal.back() == '"';
      if (!literal.empty()) pieces.push_back({literal, -1, false});
      literal.clear();
      pieces.push_back(
          {"", std::atoi(std::string(pattern.substr(i + 1, close - i - 1)).c_str()), quoted});
      i = close;
    } else {
      literal += pattern[i];
    }
  }
  if (!literal.empty()) pieces.push_back({literal, -1, false});
  return pieces;
}

Compiled Compile(const MessagePattern& pattern) {
  Compiled c{Cut(pattern.english), pattern.translated, "", "", pattern.partOnly};
  if (!c.pieces.empty() && c.pieces.front().slot < 0) c.head = c.pieces.front().literal;
  for (const Piece& piece : c.pieces) c.literalSize += piece.literal.size();
  // A text without placeholders is its head alone.
  if (c.pieces.size() > 1 && c.pieces.back().slot < 0) c.tail = c.pieces.back().literal;
  return c;
}

using Captures = std::vector<std::string_view>;

// Whether a capture is a whole piece: its quotes paired, and outside them its parentheses. A
// finding's "(X was 24) (and in 13 more lines)" then never splits inside a parenthesis.
bool Balanced(std::string_view capture) {
  int depth = 0;
  bool quoted = false;
  for (const char c : capture) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '(') ++depth;
    if (c == ')' && --depth < 0) return false;
  }
  return depth == 0 && !quoted;
}

// How much a translation may read of its text before it gives up and leaves it English: a
// finding that quotes a line of megabytes must not keep the window or the runner reading.
constexpr long kMatchBudget = long{1} << 22;

bool Match(const std::vector<Piece>& pieces, size_t k, std::string_view text, size_t at,
           Captures& captures, long& budget) {
  if (k == pieces.size()) return at == text.size();
  const Piece& piece = pieces[k];
  if (piece.slot < 0) {
    return text.compare(at, piece.literal.size(), piece.literal) == 0 &&
           Match(pieces, k + 1, text, at + piece.literal.size(), captures, budget);
  }
  if (captures.size() <= static_cast<size_t>(piece.slot)) captures.resize(piece.slot + 1);
  // A quoted placeholder holds a program word as written, balanced or not.
  const auto whole = [&piece](std::string_view capture) {
    return piece.verbatim || Balanced(capture);
  };
  if (k + 1 == pieces.size()) {
    captures[piece.slot] = text.substr(at);
    budget -= static_cast<long>(text.size() - at) + 1;
    return budget >= 0 && whole(captures[piece.slot]);
  }
  // The shortest capture after which the rest matches.
  const std::string& next = pieces[k + 1].literal;
  for (size_t end = text.find(next, at); end != std::string_view::npos;
       end = text.find(next, end + 1)) {
    budget -= static_cast<long>(end - at) + 1;
    if (budget < 0) return false;
    captures[piece.slot] = text.substr(at, end - at);
    if (whole(captures[piece.slot]) && Match(pieces, k + 1, text, end, captures, budget)) {
      return true;
    }
  }
  return false;
}

const std::vector<Compiled>& Catalogue(MessageLanguage language) {
  static const std::vector<Compiled> none;
  if (language != MessageLanguage::kGerman) return none;
  static const std::vector<Compiled> german = [] {
    std::vector<Compiled> compiled;
    for (const auto* table : {&GermanMessages(), &GermanImportMessages()}) {
      for (const MessagePattern& pattern : *table) compiled.push_back(Compile(pattern));
    }
    return compiled;
  }();
  return german;
}

// What a capture stands for, translated where it is a text of the catalogue itself; the depth
// bounds the nesting (a list of "X was 10, Y was 5" nests once an item).
std::optional<std::string> TranslatedAt(std::string_view text, const std::vector<Compiled>& all,
                                        int depth, long& budget);

// A program word as a finding quotes it ("F100"): kept as it is written.
bool QuotedWord(std::string_view value) {
  return value.size() >= 2 && value.front() == '"' && value.find('"', 1) == value.size() - 1;
}

std::string Filled(const Compiled& c, const Captures& captures, const std::vector<Compiled>& all,
                   int depth, long& budget) {
  std::vector<bool> verbatim(captures.size(), false);
  for (const Piece& piece : c.pieces) {
    if (piece.slot >= 0 && piece.verbatim) verbatim[piece.slot] = true;
  }
  std::string out;
  const std::string& t = c.translated;
  for (size_t i = 0; i < t.size(); ++i) {
    const size_t close = t.find('}', i);
    if (t[i] == '{' && close != std::string::npos && close > i + 1 && close - i <= 3) {
      const size_t slot = static_cast<size_t>(std::atoi(t.substr(i + 1, close - i - 1).c_str()));
      if (slot < captures.size()) {
        const std::string_view value = captures[slot];
        // A quoted program word stays as it is written.
        std::optional<std::string> inner;
        if (!verbatim[slot] && !QuotedWord(value)) {
          inner = TranslatedAt(value, all, depth + 1, budget);
        }
        out += inner ? *inner : std::string(value);
      }
      i = close;
    } else {
      out += t[i];
    }
  }
  return out;
}

std::optional<std::string> TranslatedAt(std::string_view text, const std::vector<Compiled>& all,
                                        int depth, long& budget) {
  if (depth > 6) return std::nullopt;
  // Of the patterns that match, a whole text's before a part's, and of those the one with the
  // most literal text: the most particular.
  const auto rank = [](const Compiled& c) { return std::pair(!c.partOnly, c.literalSize); };
  const Compiled* best = nullptr;
  Captures bestCaptures;
  for (const Compiled& c : all) {
    if ((c.partOnly && depth == 0) || (best != nullptr && rank(c) <= rank(*best)) ||
        text.size() < c.head.size() + c.tail.size() || !text.starts_with(c.head) ||
        !text.ends_with(c.tail)) {
      continue;
    }
    Captures captures;
    if (Match(c.pieces, 0, text, 0, captures, budget)) {
      best = &c;
      bestCaptures = std::move(captures);
    }
  }
  if (best == nullptr) return std::nullopt;
  return Filled(*best, bestCaptures, all, depth, budget);
}

// The language a locale name such as "de_DE.UTF-8" or "de:en" names.
bool NamesGerman(std::string_view name) {
  return name.size() >= 2 && name.substr(0, 2) == "de" &&
         (name.size() == 2 || name[2] == '_' || name[2] == '-' || name[2] == '.' ||
          name[2] == ':' || name[2] == '@');
}

}  // namespace

MessageLanguage LanguageNamed(std::string_view name) {
  return NamesGerman(name) ? MessageLanguage::kGerman : MessageLanguage::kEnglish;
}

MessageLanguage LanguageOfEnvironment() {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') return LanguageNamed(value);
  }
  return MessageLanguage::kEnglish;
}

std::string Translated(std::string_view english, MessageLanguage language) {
  const std::vector<Compiled>& all = Catalogue(language);
  if (all.empty()) return std::string(english);
  long budget = kMatchBudget;
  std::optional<std::string> text = TranslatedAt(english, all, 0, budget);
  return text ? *text : std::string(english);
}

std::vector<Finding> Translated(std::vector<Finding> findings, MessageLanguage language) {
  if (language == MessageLanguage::kEnglish) return findings;
  for (Finding& f : findings) f.text = Translated(f.text, language);
  return findings;
}

}  // namespace rodida
