#include "import/user_m_codes.h"

#include <cctype>
#include <cstdlib>

namespace rodida {

namespace {

// A word of the line: its letter (upper case) and where it begins and ends.
struct Word {
  char letter;
  size_t start, end;
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Where the bracketed expression that begins at `at` ends.
size_t ExpressionEnd(std::string_view line, size_t at) {
  int depth = 0;
  for (size_t i = at; i < line.size(); ++i) {
    if (line[i] == '[') ++depth;
    if (line[i] == ']' && --depth == 0) return i + 1;
  }
  return line.size();
}

// Where a value that begins at `at` ends: an expression "[...]", a name "<...>", a parameter
// "#5" or "#<name>", or a number (blanks between its digits included).
size_t ValueEnd(std::string_view line, size_t at) {
  size_t i = at;
  while (i < line.size() && IsBlank(line[i])) ++i;
  if (i >= line.size()) return i;
  if (line[i] == '[') return ExpressionEnd(line, i);
  if (line[i] == '#') return ValueEnd(line, i + 1);
  if (line[i] == '<') {
    const size_t close = line.find('>', i);
    return close == std::string_view::npos ? line.size() : close + 1;
  }
  size_t end = i;
  for (; i < line.size(); ++i) {
    const char c = line[i];
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-') {
      end = i + 1;
    } else if (!IsBlank(c)) {
      break;
    }
  }
  return end;
}

// The words of the line, outside its comments, parameters and expressions.
std::vector<Word> WordsOf(std::string_view line) {
  std::vector<Word> words;
  for (size_t i = 0; i < line.size();) {
    const char c = line[i];
    if (c == ';') break;
    if (c == '(') {
      const size_t close = line.find(')', i);
      i = close == std::string_view::npos ? line.size() : close + 1;
    } else if (c == '#' || c == '[') {
      i = ValueEnd(line, i);
    } else if (std::isalpha(static_cast<unsigned char>(c))) {
      const size_t end = ValueEnd(line, i + 1);
      words.push_back({static_cast<char>(std::toupper(static_cast<unsigned char>(c))), i, end});
      i = end;
    } else {
      ++i;
    }
  }
  return words;
}

// The word's number, or -1 when it is not one (an expression, a parameter).
double NumberOf(std::string_view line, const Word& word) {
  std::string digits;
  for (size_t i = word.start + 1; i < word.end; ++i) {
    if (!IsBlank(line[i])) digits += line[i];
  }
  if (digits.empty() || digits.find_first_of("[#<") != std::string::npos) return -1;
  return std::strtod(digits.c_str(), nullptr);
}

bool IsUserMCode(std::string_view line, const Word& word) {
  const double m = NumberOf(line, word);
  return word.letter == 'M' && m >= 100 && m < 200 && m == static_cast<int>(m);
}

// Whether the word is a code that takes a P or a Q word of its own (as rs274 lists them).
bool TakesPOrQ(std::string_view line, const Word& word) {
  const double n = NumberOf(line, word);
  if (word.letter == 'M') return (n >= 50 && n <= 53) || (n >= 62 && n <= 66) || n == 98;
  if (word.letter != 'G') return false;
  for (const double g :
       {2.0, 3.0, 4.0, 5.0, 5.2, 10.0, 64.0, 73.0, 76.0, 82.0, 83.0, 86.0, 88.0, 89.0}) {
    if (n == g) return true;
  }
  return false;
}

}  // namespace

std::string DropUserMCodes(std::string_view line, std::vector<std::string>& dropped) {
  const std::vector<Word> words = WordsOf(line);
  bool user = false, pqTaken = false;
  for (const Word& word : words) {
    user = user || IsUserMCode(line, word);
    pqTaken = pqTaken || TakesPOrQ(line, word);
  }
  if (!user) return std::string(line);
  std::string kept;
  size_t from = 0;
  for (const Word& word : words) {
    const bool isUser = IsUserMCode(line, word);
    if (!isUser && (pqTaken || (word.letter != 'P' && word.letter != 'Q'))) continue;
    if (isUser) {
      std::string text = "M";
      for (size_t i = word.start + 1; i < word.end; ++i) {
        if (!IsBlank(line[i])) text += line[i];
      }
      dropped.push_back(text);
    }
    kept.append(line.substr(from, word.start - from));
    from = word.end;
  }
  kept.append(line.substr(from));
  return kept;
}

}  // namespace rodida
