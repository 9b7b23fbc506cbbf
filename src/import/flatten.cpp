#include "import/flatten.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string_view>
#include <utility>

#include "check/finding_list.h"
#include "import/common_line.h"
#include "import/grouped_findings.h"
#include "import/user_m_codes.h"

namespace rodida {

namespace {

constexpr int kMostToolNumber = 99999;
constexpr size_t kMostTools = 1000;  // rs274 has pockets 1 to 1000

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
// diameter of the tool table. The sides are kept. User M codes are taken out (each one into
// `userMCodes`); every other line is passed as it is.
std::string PeerProgram(const std::string& text, std::vector<DroppedWord>& userMCodes) {
  std::string program;
  int number = 0;
  for (const std::string_view editorLine : SplitEditorLines(text)) {
    ++number;
    std::vector<std::string> dropped;
    const std::string line = DropUserMCodes(editorLine, dropped);
    for (std::string& word : dropped) userMCodes.push_back({number, std::move(word)});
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

// Writes the file; empty, or why it was not written.
std::string WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.close();
  if (file) return {};
  return "cannot write " + path.string() + ": " + std::strerror(errno);
}

// The ini file: parameters kept in the private folder. (Subroutines are looked up in the
// working folder, the program's own: rs274 resolves the folders of a SUBROUTINE_PATH through
// their links and cuts them at blanks, ';' and ':', so no path would do for every folder.)
std::string IniText(const std::filesystem::path& var) {
  return "[RS274NGC]\nPARAMETER_FILE = " + var.string() + "\n";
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

// A size as a limit is told: "1 GiB", "64 MiB", "16 KiB", "100 bytes".
std::string SizeText(std::uint64_t bytes) {
  constexpr std::pair<int, const char*> kUnits[] = {{30, "GiB"}, {20, "MiB"}, {10, "KiB"}};
  for (const auto& [shift, unit] : kUnits) {
    const std::uint64_t size = std::uint64_t{1} << shift;
    if (bytes >= size && bytes % size == 0) return std::to_string(bytes / size) + " " + unit;
  }
  return std::to_string(bytes) + " bytes";
}

std::string SecondsText(int seconds) {
  return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

// Whether rs274's messages tell of memory it could not have: its libraries could not be mapped,
// or an allocation of its own or of its Python failed.
bool RanOutOfMemory(const std::string& messages) {
  for (const char* sign : {"failed to map segment", "bad_alloc", "MemoryError",
                           "Cannot allocate memory", "out of memory"}) {
    if (messages.find(sign) != std::string::npos) return true;
  }
  return false;
}

// Why rs274 did not run the program to its end, where it was not run, did not start or passed
// a limit; empty when it ran to its end, the translation stopped it (and said why) or it
// stopped at an error of its own (PeerError tells that one).
std::string PeerFailure(const PeerRun& peer, const FlattenOptions& options) {
  const ChildResult& child = peer.child;
  if (!peer.problem.empty()) return "rs274 was not run: " + peer.problem;
  if (!child.started) return "rs274 could not be started: " + child.problem;
  if (child.stopped) return {};
  const std::string limit = ", the limit of an import";
  if (child.timedOut) {
    return "rs274 did not finish within " + SecondsText(options.timeLimitSeconds) + limit;
  }
  if (child.outputLimited) {
    return "rs274's output passed " + SizeText(options.outputLimitBytes) + limit;
  }
  if (child.signal == SIGXCPU) {
    return "rs274 used up " + SecondsText(options.timeLimitSeconds) + " of processor time" + limit;
  }
  if (child.signal == SIGXFSZ) {
    return "rs274 wrote a file larger than " + SizeText(options.fileLimitBytes) + limit;
  }
  if (!peer.finished() && RanOutOfMemory(peer.messages)) {
    return "rs274 ran out of memory: it may use " + SizeText(options.memoryLimitBytes) + limit;
  }
  if (child.signal != 0) {
    return "rs274 was ended by signal " + std::to_string(child.signal) + " (" +
           strsignal(child.signal) + ")";
  }
  return {};
}

// One note for the user M codes taken out, with their lines.
void NoteUserMCodes(const std::vector<DroppedWord>& userMCodes, std::vector<Finding>& findings) {
  GroupedFindings notes;
  for (const DroppedWord& word : userMCodes) {
    notes.Add("user M codes", Severity::Note,
              "%w dropped: a user M code runs a program of the machine's own, which has no "
              "meaning here",
              word.line, word.word);
  }
  for (Finding& finding : notes.Findings()) findings.push_back(std::move(finding));
}

}  // namespace

bool FlattenerInstalled(const FlattenOptions& options) {
  return !FindExecutable(options.rs274).empty();
}

std::string FlattenerMissingText() {
  return std::string("flattening needs rs274, LinuxCNC's interpreter (Debian package ") +
         kFlattenerPackage + "), which is not installed";
}

PeerRun RunPeer(const std::string& path, const std::string& text, const FlattenOptions& options,
                const std::function<bool(std::string_view)>& onOutput) {
  PeerRun peer;
  const std::string rs274 = FindExecutable(options.rs274);
  if (rs274.empty()) {
    peer.problem = "cannot find " + options.rs274;
    return peer;
  }
  const PrivateTempDir dir;
  if (!dir.ok()) {
    peer.problem = dir.problem();
    return peer;
  }
  namespace fs = std::filesystem;
  const fs::path folder = dir.path();
  const fs::path table = folder / "tools.tbl", program = folder / "program.ngc",
                 var = folder / "rs274.var", ini = folder / "rs274.ini";
  const std::pair<fs::path, std::string> files[] = {{table, ToolTable(text)},
                                                    {program, PeerProgram(text, peer.userMCodes)},
                                                    {var, ""},
                                                    {ini, IniText(var)}};
  for (const auto& [file, content] : files) {
    peer.problem = WriteText(file, content);
    if (!peer.problem.empty()) return peer;
  }
  std::error_code ec;
  ChildRun run;
  run.argv = {rs274,        "-g", "-t",         table.string(),  "-v",
              var.string(), "-i", ini.string(), program.string()};  // the canonical calls go to
                                                                    // standard output
  run.environment = {"HOME=" + folder.string(), "PATH=/usr/bin:/bin", "LC_ALL=C"};
  run.workingDirectory = fs::absolute(path, ec).parent_path().string();
  run.timeLimitSeconds = options.timeLimitSeconds;
  run.limits = {options.memoryLimitBytes, options.fileLimitBytes, options.timeLimitSeconds};
  run.outputLimitBytes = options.outputLimitBytes;
  run.onOutput = onOutput;
  peer.child = RunChild(run);
  // Its messages speak of the copy it ran: they name the original instead.
  peer.messages = std::move(peer.child.messages);
  for (size_t at = peer.messages.find(program.string()); at != std::string::npos;
       at = peer.messages.find(program.string(), at + path.size())) {
    peer.messages.replace(at, program.string().size(), path);
  }
  return peer;
}

PeerRun RunPeer(const std::string& path, const std::string& text, const FlattenOptions& options) {
  std::string canonical;
  PeerRun peer = RunPeer(path, text, options, [&canonical](std::string_view piece) {
    canonical.append(piece);
    return true;
  });
  peer.canonical = std::move(canonical);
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
  out.findings.push_back(
      {Severity::Note, 0,
       "flattened through rs274, LinuxCNC's interpreter: the translation holds its canonical "
       "moves, which carry no source line, so findings name the call's number in rs274's "
       "output"});
  CanonicalTranslation translation(out);
  const PeerRun peer = RunPeer(path, text, options, [&translation](std::string_view piece) {
    return translation.Add(piece);
  });
  const bool gaveOutput = translation.calls() > 0;
  translation.Finish(peer.finished() && gaveOutput);
  NoteUserMCodes(peer.userMCodes, out.findings);
  if (const std::string failure = PeerFailure(peer, options); !failure.empty()) {
    out.findings.push_back({Severity::Error, 0, failure});
  } else if (!peer.finished() && !peer.child.stopped) {
    out.findings.push_back(PeerError(peer.messages, text));
  } else if (peer.finished() && !gaveOutput) {
    out.findings.push_back(
        {Severity::Error, 0, "rs274 ended without output: not one canonical call came from it"});
  }
  SortFindings(out.findings);
  return out;
}

}  // namespace rodida
