/*
 * Finds the files a program's calls lead to by working through a list of names. Each line is
 * reduced to bare code and tested for a call, and a name not met before joins the list. Each file
 * taken in is searched the same way until the list is empty; one that cannot be read is left out
 * without an error.
 */
#include "import/subroutine_files.h"

#include <cctype>
#include <set>
#include <string_view>

#include "import/common_line.h"
#include "reader/editor_lines.h"
#include "reader/program_loader.h"

namespace rodida {

namespace {

constexpr std::uintmax_t kMostBytes = std::uintmax_t{64} << 20;

// The line as rs274 reads it: without comments and blanks, in lower case.
std::string Reduced(std::string_view line) {
  std::string reduced;
  bool inComment = false;
  for (const char c : line) {
    if (c == ';' && !inComment) break;
    if (c == '(' || c == ')') {
      inComment = c == '(';
    } else if (!inComment && c != ' ' && c != '\t') {
      reduced += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return reduced;
}

// The name of the subroutine the line calls ("square", "100"), or an empty text.
std::string CalledName(std::string_view line) {
  const std::string reduced = Reduced(line);
  const auto digitsEnd = [&reduced](size_t at) {
    while (at < reduced.size() && std::isdigit(static_cast<unsigned char>(reduced[at]))) ++at;
    return at;
  };
  // "N10 O<Square> CALL [1]" is reduced to "n10o<square>call[1]": `at` becomes 3, the name is
  // "square", and "call" is matched at 12, whatever follows it.
  size_t at = reduced.rfind('n', 0) == 0 ? digitsEnd(1) : 0;  // past a line number
  if (at >= reduced.size() || reduced[at] != 'o') return "";
  std::string name;
  if (reduced.compare(at + 1, 1, "<") == 0) {
    const size_t close = reduced.find('>', at);
    if (close == std::string::npos) return "";
    name = reduced.substr(at + 2, close - at - 2);
    at = close + 1;
  } else {
    const size_t end = digitsEnd(at + 1);
    name = reduced.substr(at + 1, end - at - 1);
    at = end;
  }
  return reduced.compare(at, 4, "call") == 0 ? name : "";
}

}  // namespace

std::vector<SubroutineFile> CalledSubroutineFiles(const std::string& text,
                                                  const std::filesystem::path& folder) {
  std::vector<SubroutineFile> files;
  std::set<std::string> seen;
  std::vector<std::string> toRead;
  const auto look = [&](const std::string& program) {
    for (const std::string_view line : EditorLineTexts(program)) {
      const std::string name = CalledName(line);
      // `seen` keeps subroutines that call each other, or themselves, from being read without end;
      // a name with a slash could lead out of the folder.
      if (!name.empty() && name.find('/') == std::string::npos && seen.insert(name).second) {
        toRead.push_back(name + ".ngc");
      }
    }
  };
  look(text);
  std::uintmax_t total = 0;
  while (!toRead.empty()) {
    SubroutineFile file{toRead.back(), ""};
    toRead.pop_back();
    std::uintmax_t size = 0;
    // A file that would pass the limit is skipped with its calls, but smaller ones after it may
    // still fit.
    if (ReadProgramFile((folder / file.name).string(), file.text, size) != LoadStatus::Loaded ||
        total + size > kMostBytes) {
      continue;
    }
    total += size;
    // Searched before the move below, which gives the text away.
    look(file.text);
    files.push_back(std::move(file));
  }
  return files;
}

}  // namespace rodida
