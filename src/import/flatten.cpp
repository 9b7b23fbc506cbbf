#include "import/flatten.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

#include "check/finding_list.h"
#include "import/common_line.h"

namespace rodida {

namespace {

constexpr int kMostToolNumber = 99999;
constexpr size_t kMostTools = 1000;  // rs274 has pockets 1 to 1000
constexpr std::uintmax_t kMostCanonicalBytes = std::uintmax_t{1} << 28;

// Every number that follows a T or D in the text and then the lowest tool numbers, as many as
// rs274's pockets hold, all of zero diameter, each in a pocket of its own. (Tool numbers that
// the program computes are found among the low numbers.)
std::string ToolTable(const std::string& text) {
  std::set<int> tools;
  for (size_t i = 0; i < text.size() && tools.size() < kMostTools; ++i) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    if (c != 'T' && c != 'D') continue;
    size_t j = i + 1;
    while (j < text.size() && text[j] == ' ') ++j;
    long number = 0;
    bool digits = false;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])) &&
           number <= kMostToolNumber) {
      number = number * 10 + (text[j++] - '0');
      digits = true;
    }
    if (digits && number >= 1 && number <= kMostToolNumber) tools.insert(static_cast<int>(number));
  }
  for (int t = 1; tools.size() < kMostTools; ++t) tools.insert(t);
  std::string table;
  int pocket = 0;
  for (const int tool : tools) {
    table += "T" + std::to_string(tool) + " P" + std::to_string(++pocket) + " Z0 D0\n";
  }
  return table;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The line with every number after `letter` replaced by 0 (a word such as "D 4.5" becomes
// "D0"; one given by an expression is left as it is).
std::string ZeroWords(const std::string& upper, char letter) {
  std::string line;
  for (size_t i = 0; i < upper.size(); ++i) {
    line += upper[i];
    if (upper[i] != letter) continue;
    size_t j = i + 1;
    while (j < upper.size() && upper[j] == ' ') ++j;
    const size_t start = j;
    while (j < upper.size() && (std::isdigit(static_cast<unsigned char>(upper[j])) ||
                                upper[j] == '.' || upper[j] == '+' || upper[j] == '-')) {
      ++j;
    }
    if (j == start) continue;
    line += '0';
    i = j - 1;
  }
  return line;
}

// The text without blanks, for recognising words written with blanks inside.
std::string Compact(const std::string& upper) {
  std::string compact;
  for (const char c : upper) {
    if (c != ' ' && c != '\t') compact += c;
  }
  return compact;
}

bool SetsToolData(const std::string& compact) {
  const size_t l = compact.find('L');
  if (compact.find("G10") == std::string::npos || l == std::string::npos) return false;
  return compact.compare(l, 3, "L10") == 0 || compact.compare(l, 3, "L11") == 0 ||
         (compact.compare(l, 2, "L1") == 0 &&
          (l + 2 >= compact.size() || !std::isdigit(static_cast<unsigned char>(compact[l + 2]))));
}

// G41.1 and G42.1 written as G41 and G42.
void DropDynamicCompensation(std::string& upper) {
  for (const char* dynamic : {"G41.1", "G42.1"}) {
    for (size_t at = upper.find(dynamic); at != std::string::npos; at = upper.find(dynamic)) {
      upper.erase(at + 3, 2);
    }
  }
}

// The program for rs274, which would apply a cutter radius to its own moves: G41.1 and G42.1
// (whose D is the cutter's diameter) become G41 and G42 with tool 0, of no radius, and the
// radius R that G10 L1, L10 or L11 gives a tool becomes 0, so that every tool keeps the zero
// diameter of the tool table. The sides are kept; every other line is passed as it is.
std::string PeerProgram(const std::string& text) {
  std::string program;
  for (const std::string_view line : SplitEditorLines(text)) {
    std::string upper = Upper(line);
    const std::string compact = Compact(upper);
    if (compact.find("G41.1") != std::string::npos || compact.find("G42.1") != std::string::npos) {
      DropDynamicCompensation(upper);
      program += ZeroWords(upper, 'D');
    } else if (SetsToolData(compact)) {
      program += ZeroWords(upper, 'R');
    } else {
      program.append(line);
    }
    program += '\n';
  }
  return program;
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  return static_cast<bool>(file);
}

std::string ReadText(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::file_size(path, ec) > kMostCanonicalBytes || ec) return "";
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The ini file: subroutines are looked up beside the program, parameters kept in the folder.
std::string IniText(const std::filesystem::path& programDir, const std::filesystem::path& var) {
  std::string ini = "[RS274NGC]\nPARAMETER_FILE = " + var.string() + "\n";
  const std::string dir = programDir.string();
  if (dir.find_first_of(":\n\r") == std::string::npos) ini += "SUBROUTINE_PATH = " + dir + "\n";
  return ini;
}

// rs274's error: its message and, where the line it echoes is found in the original, that line.
Finding PeerError(const std::string& messages, const std::string& text) {
  std::vector<std::string> lines;
  for (const std::string_view line : SplitEditorLines(messages)) {
    if (line == "executing" || line.rfind("link (updating", 0) == 0 || line.empty()) continue;
    lines.emplace_back(line);
  }
  Finding finding{Severity::Error, 0, "rs274 stopped"};
  if (lines.empty()) return finding;
  finding.text += ": " + lines[0];
  if (lines.size() < 2) return finding;
  int number = 0;
  for (const std::string_view line : SplitEditorLines(text)) {
    ++number;
    if (Trimmed(line) == Trimmed(lines[1]) && !Trimmed(line).empty()) {
      finding.line = number;
      return finding;
    }
  }
  finding.text += " (at \"" + lines[1] + "\")";
  return finding;
}

}  // namespace

bool FlattenerInstalled(const FlattenOptions& options) {
  return !FindExecutable(options.rs274).empty();
}

std::string FlattenerMissingText() {
  return std::string("flattening needs rs274, LinuxCNC's interpreter (Debian package ") +
         kFlattenerPackage + "), which is not installed";
}

PeerRun RunPeer(const std::string& path, const std::string& text, const FlattenOptions& options) {
  PeerRun peer;
  const std::string rs274 = FindExecutable(options.rs274);
  PrivateTempDir dir;
  namespace fs = std::filesystem;
  const fs::path folder = dir.path();
  const fs::path table = folder / "tools.tbl", program = folder / "program.ngc",
                 var = folder / "rs274.var", ini = folder / "rs274.ini",
                 canonical = folder / "canonical.txt", messages = folder / "messages.txt";
  std::error_code ec;
  const fs::path programDir = fs::absolute(path, ec).parent_path();
  if (rs274.empty() || !dir.ok() || !WriteText(table, ToolTable(text)) ||
      !WriteText(program, PeerProgram(text)) || !WriteText(var, "") ||
      !WriteText(ini, IniText(programDir, var))) {
    return peer;
  }
  ChildRun run;
  run.argv = {rs274,        "-g", "-t",         table.string(),   "-v",
              var.string(), "-i", ini.string(), program.string(), canonical.string()};
  run.environment = {"HOME=" + folder.string(), "PATH=/usr/bin:/bin", "LC_ALL=C"};
  run.workingDirectory = folder.string();
  run.outputPath = messages.string();
  run.timeLimitSeconds = options.timeLimitSeconds;
  peer.child = RunChild(run);
  peer.canonical = ReadText(canonical);
  peer.messages = ReadText(messages);
  // Its messages speak of the copy it ran: they name the original instead.
  for (size_t at = peer.messages.find(program.string()); at != std::string::npos;
       at = peer.messages.find(program.string(), at + path.size())) {
    peer.messages.replace(at, program.string().size(), path);
  }
  return peer;
}

ImportedProgram FlattenCommonProgram(const std::string& path, const std::string& text,
                                     const FlattenOptions& options) {
  ImportedProgram out;
  out.route = ImportRoute::Flattened;
  if (!FlattenerInstalled(options)) {
    out.findings.push_back({Severity::Error, 0, FlattenerMissingText()});
    return out;
  }
  const PeerRun peer = RunPeer(path, text, options);
  out.findings.push_back(
      {Severity::Note, 0,
       "flattened through rs274, LinuxCNC's interpreter: the translation holds its canonical "
       "moves, which carry no source line, so findings name the call's number in rs274's "
       "output"});
  TranslateCanonical(peer.canonical, peer.finished(), out);
  if (!peer.child.started) {
    out.findings.push_back({Severity::Error, 0, "rs274 could not be started"});
  } else if (peer.child.timedOut) {
    out.findings.push_back(
        {Severity::Error, 0,
         "rs274 did not finish within " + std::to_string(options.timeLimitSeconds) + " seconds"});
  } else if (peer.child.exitStatus != 0) {
    out.findings.push_back(PeerError(peer.messages, text));
  }
  SortFindings(out.findings);
  return out;
}

}  // namespace rodida
